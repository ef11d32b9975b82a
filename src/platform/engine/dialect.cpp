#include "platform/engine/dialect.h"

#include <QSet>
#include <algorithm>

#include "platform/engine/errors.h"
#include "platform/engine/schema.h"

namespace selvane::engine {

namespace {

enum class Kind {
  Word,    // keyword, function or bare name
  Name,    // "quoted" or [bracketed] name
  String,  // 'literal' (text holds the value, quotes undone)
  Number,
  Param,  // ?
  Op,     // punctuation and operators
  Now,    // Now ( ), folded into one token
  Raw,    // text emitted as it is
};

struct Token {
  Kind kind;
  QString text;
  int param = 0;  // number of a '?' placeholder, from 1
};

[[noreturn]] void reject(const QString& statement, const QString& why) {
  throw EngineError(QStringLiteral("The statement '%1' is not valid: %2.").arg(statement, why).toStdString());
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

std::vector<Token> tokenize(const QString& s) {
  std::vector<Token> out;
  int params = 0;
  const int n = s.size();
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      // Doubled quote characters stand for one.
      QString value;
      int j = i + 1;
      bool closed = false;
      while (j < n) {
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) {
            value += c;
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        value += s[j++];
      }
      if (!closed) reject(s, QStringLiteral("a quote is not closed"));
      out.push_back({c == u'\'' ? Kind::String : Kind::Name, value});
      i = j + 1;
      continue;
    }
    if (c == u'[') {
      const int close = s.indexOf(u']', i + 1);
      if (close < 0) reject(s, QStringLiteral("a '[' is not closed"));
      out.push_back({Kind::Name, s.mid(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (c == u'?') {
      out.push_back({Kind::Param, QStringLiteral("?"), ++params});
      ++i;
      continue;
    }
    if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
      int j = i;
      while (j < n && (s[j].isLetterOrNumber() || s[j] == u'.')) ++j;
      out.push_back({Kind::Number, s.mid(i, j - i)});
      i = j;
      continue;
    }
    if (isWordStart(c)) {
      int j = i;
      while (j < n && isWordChar(s[j])) ++j;
      out.push_back({Kind::Word, s.mid(i, j - i)});
      i = j;
      continue;
    }
    static const QStringList twoCharOps = {"<=", ">=", "<>", "!=", "==", "||"};
    const QString two = s.mid(i, 2);
    if (twoCharOps.contains(two)) {
      out.push_back({Kind::Op, two});
      i += 2;
      continue;
    }
    out.push_back({Kind::Op, QString(c)});
    ++i;
  }
  return out;
}

// Words of the dialect that are not names. Every other bare word is a table
// or field name and is quoted, so that names SQLite reserves (`when`) work.
const QSet<QString>& keywords() {
  static const QSet<QString> words = {
      "select", "distinct", "from",    "where",  "and",    "or",     "not",     "like",  "escape", "in",
      "is",     "null",     "between", "insert", "into",   "values", "update",  "set",   "delete", "order",
      "by",     "asc",      "desc",    "group",  "having", "as",     "default", "rowid",
  };
  return words;
}
// Functions that may follow a word with "(".
const QSet<QString>& functions() {
  static const QSet<QString> names = {"count", "min", "max", "sum", "avg", "lower", "upper", "length"};
  return names;
}

bool isWord(const Token& t, const char* word) {
  return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isOp(const Token& t, const char* op) { return t.kind == Kind::Op && t.text == QLatin1String(op); }
bool isName(const Token& t) {
  return t.kind == Kind::Name || (t.kind == Kind::Word && !keywords().contains(t.text.toLower()));
}
bool isComparison(const Token& t) {
  static const QSet<QString> ops = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
  return t.kind == Kind::Op && ops.contains(t.text);
}

QString quoteName(const QString& name) {
  QString escaped = name;
  escaped.replace(u'"', QStringLiteral("\"\""));
  return u'"' + escaped + u'"';
}
QString quoteString(const QString& value) {
  QString escaped = value;
  escaped.replace(u'\'', QStringLiteral("''"));
  return u'\'' + escaped + u'\'';
}

class Translator {
 public:
  Translator(const QString& statement, bool recordSource) : original_(statement) {
    tokens_ = tokenize(statement);
    while (!tokens_.empty() && isOp(tokens_.back(), ";")) tokens_.pop_back();
    if (tokens_.empty()) reject(original_, QStringLiteral("it is empty"));
    foldDialect();
    for (const Token& t : tokens_)
      if (t.kind == Kind::Now) readsClock_ = true;
    if (recordSource) toRowIdQuery();
    else findInsertTable();
    findReadTable();
    prefix_.assign(tokens_.size(), QString());
    suffix_.assign(tokens_.size(), QString());
    rewriteComparisons();
  }

  Translation result() const {
    Translation t;
    t.table = table_;
    t.likeParams = likeParams_;
    t.likeLiterals = likeLiterals_;
    t.wholeTable = wholeTable_;
    t.readsClock = readsClock_;
    t.insertTable = insertTable_;
    QStringList parts;
    for (size_t i : timeTestsLast()) parts << prefix_[i] + render(i) + suffix_[i];
    t.sql = parts.join(u' ');
    return t;
  }

 private:
  // DELETE * -> DELETE; Now ( ) -> one token.
  void foldDialect() {
    std::vector<Token> out;
    for (size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (isOp(t, "*") && !out.empty() && isWord(out.back(), "delete")) continue;
      if (isWord(t, "now") && i + 2 < tokens_.size() && isOp(tokens_[i + 1], "(") && isOp(tokens_[i + 2], ")")) {
        out.push_back({Kind::Now, t.text});
        i += 2;
        continue;
      }
      out.push_back(t);
    }
    tokens_ = std::move(out);
  }

  // "calls" or "select <anything> from calls ..." -> "select rowid from calls ...".
  void toRowIdQuery() {
    if (tokens_.size() == 1 && isName(tokens_[0])) {
      table_ = tokens_[0].text;
      wholeTable_ = true;
      tokens_ = {{Kind::Raw, "SELECT rowid FROM"}, tokens_[0], {Kind::Raw, "ORDER BY rowid"}};
      return;
    }
    if (!isWord(tokens_[0], "select"))
      reject(original_, QStringLiteral("a record source is a table or a select statement"));
    size_t from = 0;
    int depth = 0;
    for (size_t i = 1; i < tokens_.size(); ++i) {
      if (isOp(tokens_[i], "(")) ++depth;
      if (isOp(tokens_[i], ")")) --depth;
      if (depth == 0 && isWord(tokens_[i], "from")) {
        from = i;
        break;
      }
    }
    if (from == 0 || from + 1 >= tokens_.size() || !isName(tokens_[from + 1]))
      reject(original_, QStringLiteral("it names no table"));
    table_ = tokens_[from + 1].text;
    wholeTable_ = from + 2 == tokens_.size();
    std::vector<Token> out{{Kind::Raw, "SELECT rowid"}};
    out.insert(out.end(), tokens_.begin() + from, tokens_.end());
    // A whole table comes in row id order, whatever index could cover it.
    if (wholeTable_) out.push_back({Kind::Raw, "ORDER BY rowid"});
    tokens_ = std::move(out);
  }

  // "insert into <table> ..." names the table it adds rows to.
  void findInsertTable() {
    if (tokens_.size() >= 3 && isWord(tokens_[0], "insert") && isWord(tokens_[1], "into") && isName(tokens_[2]))
      insertTable_ = tokens_[2].text;
  }

  // The one table a statement reads or writes: after FROM, UPDATE or INTO.
  void findReadTable() {
    if (!table_.isEmpty()) {
      readTable_ = table_;
      return;
    }
    for (size_t i = 0; i + 1 < tokens_.size(); ++i)
      if ((isWord(tokens_[i], "from") || isWord(tokens_[i], "update") || isWord(tokens_[i], "into")) &&
          isName(tokens_[i + 1])) {
        readTable_ = tokens_[i + 1].text;
        return;
      }
  }

  // The folded column of a field of the statement's table, if it has one.
  const FoldedField* foldedFieldOf(const Token& t) const {
    if (!isName(t)) return nullptr;
    for (const FoldedField& f : kFoldedFields)
      if (readTable_.compare(QLatin1String(f.table), Qt::CaseInsensitive) == 0 &&
          t.text.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0)
        return &f;
    return nullptr;
  }

  size_t matching(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < tokens_.size(); ++i) {
      if (isOp(tokens_[i], "(")) ++depth;
      if (isOp(tokens_[i], ")") && --depth == 0) return i;
    }
    reject(original_, QStringLiteral("a '(' is not closed"));
  }
  size_t matchingBack(size_t close) const {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
      if (isOp(tokens_[i], ")")) ++depth;
      if (isOp(tokens_[i], "(") && --depth == 0) return i;
    }
    reject(original_, QStringLiteral("a ')' has no '('"));
  }

  // The operand that starts at i: a token, a qualified name, a call or a
  // parenthesised group; returns its last index.
  size_t operandEnd(size_t i) const {
    if (i >= tokens_.size()) reject(original_, QStringLiteral("an operand is missing"));
    if (isOp(tokens_[i], "-") || isOp(tokens_[i], "+")) return operandEnd(i + 1);
    if (isOp(tokens_[i], "(")) return matching(i);
    if (tokens_[i].kind == Kind::Word && i + 1 < tokens_.size() && isOp(tokens_[i + 1], "(")) return matching(i + 1);
    size_t end = i;
    while (isName(tokens_[end]) && end + 2 < tokens_.size() && isOp(tokens_[end + 1], ".") && isName(tokens_[end + 2]))
      end += 2;
    return end;
  }
  // The operand that ends at i; returns its first index.
  size_t operandStart(size_t i) const {
    if (isOp(tokens_[i], ")")) {
      size_t open = matchingBack(i);
      if (open > 0 && tokens_[open - 1].kind == Kind::Word && functions().contains(tokens_[open - 1].text.toLower()))
        return open - 1;
      return open;
    }
    size_t start = i;
    while (isName(tokens_[start]) && start >= 2 && isOp(tokens_[start - 1], ".") && isName(tokens_[start - 2]))
      start -= 2;
    return start;
  }

  void rewriteComparisons() {
    bool inSet = false;
    int depth = 0;
    for (size_t i = 0; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (isOp(t, "(")) ++depth;
      if (isOp(t, ")")) --depth;
      if (isWord(t, "set")) inSet = true;
      if (isWord(t, "where")) inSet = false;
      if (isWord(t, "like")) {
        if (i == 0 || i + 1 >= tokens_.size()) reject(original_, QStringLiteral("'like' needs two operands"));
        const Token& pattern = tokens_[i + 1];
        if (pattern.kind == Kind::Param) likeParams_.push_back(pattern.param);
        if (pattern.kind == Kind::String) likeLiterals_ << pattern.text;
        continue;
      }
      if (!isComparison(t)) continue;
      if (i == 0 || i + 1 >= tokens_.size()) reject(original_, QStringLiteral("'%1' needs two operands").arg(t.text));
      if (inSet && depth == 0 && (t.text == "=")) continue;  // an assignment, not a comparison
      const size_t leftStart = operandStart(i - 1), leftEnd = i - 1;
      const size_t rightStart = i + 1, rightEnd = operandEnd(i + 1);
      const bool leftNow = leftStart == leftEnd && tokens_[leftStart].kind == Kind::Now;
      const bool rightNow = rightStart == rightEnd && tokens_[rightStart].kind == Kind::Now;
      if (leftNow != rightNow) {
        // Compare as points in time: the field's text is read as a date.
        const size_t s = leftNow ? rightStart : leftStart, e = leftNow ? rightEnd : leftEnd;
        prefix_[s] = QLatin1String(kTimeFunction) + u'(' + prefix_[s];
        suffix_[e] += u')';
        timeNow_.insert(leftNow ? leftStart : rightStart);
        continue;
      }
      suffix_[rightEnd] += QStringLiteral(" COLLATE ") + QLatin1String(kCollation);
      if (t.text == "=" || t.text == "==") readFoldedColumn(leftStart, leftEnd, rightStart, rightEnd);
    }
  }

  // "<field> = <value>" on a field with a folded column: the rows whose
  // folded text equals the value's, and the rows not folded yet, are the
  // only ones that can match; the index on the column finds both kinds, and
  // the case-blind comparison still decides.
  void readFoldedColumn(size_t leftStart, size_t leftEnd, size_t rightStart, size_t rightEnd) {
    if (leftStart != leftEnd || rightStart != rightEnd) return;
    const FoldedField* field = foldedFieldOf(tokens_[leftStart]);
    size_t value = rightStart;
    if (!field) {
      field = foldedFieldOf(tokens_[rightStart]);
      value = leftStart;
    }
    if (!field) return;
    const Token& v = tokens_[value];
    if (v.kind != Kind::Param && v.kind != Kind::String) return;
    const QString column = quoteName(QLatin1String(field->column));
    prefix_[leftStart] = QStringLiteral("((%1 = %2(%3) OR %1 IS NULL) AND ")
                             .arg(column, QLatin1String(kFoldFunction), render(value)) +
                         prefix_[leftStart];
    suffix_[rightEnd] += u')';
  }

  // The order in which the tokens are written. A time test reads a date
  // from the text of every row it meets, which costs far more than any
  // other test: when the conditions after WHERE are joined by AND alone,
  // the time tests go after the others, so that a row another test turns
  // away is never read as a date. AND gives the same rows in any order.
  std::vector<size_t> timeTestsLast() const {
    std::vector<size_t> order(tokens_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (timeNow_.isEmpty()) return order;
    size_t where = 0;
    while (where < tokens_.size() && !isWord(tokens_[where], "where")) ++where;
    if (where == tokens_.size()) return order;
    // The conditions: runs of tokens between the ANDs at the top level.
    std::vector<std::pair<size_t, size_t>> terms;  // [first, end)
    std::vector<size_t> ands;
    size_t start = where + 1;
    int depth = 0;
    for (size_t i = where + 1; i < tokens_.size(); ++i) {
      const Token& t = tokens_[i];
      if (isOp(t, "(")) ++depth;
      if (isOp(t, ")")) --depth;
      if (depth != 0) continue;
      // OR, NOT, BETWEEN (whose AND is no join) or anything after the
      // conditions: the order stays as written.
      if (isWord(t, "or") || isWord(t, "not") || isWord(t, "between") || isWord(t, "order") || isWord(t, "group") ||
          t.kind == Kind::Raw)
        return order;
      if (isWord(t, "and")) {
        ands.push_back(i);
        terms.emplace_back(start, i);
        start = i + 1;
      }
    }
    terms.emplace_back(start, tokens_.size());
    auto readsDate = [&](const std::pair<size_t, size_t>& term) {
      for (size_t i = term.first; i < term.second; ++i)
        if (timeNow_.contains(i)) return true;
      return false;
    };
    // Values bind to the '?' in the order written: a time test that holds
    // one keeps its place.
    for (const auto& term : terms)
      if (readsDate(term))
        for (size_t i = term.first; i < term.second; ++i)
          if (tokens_[i].kind == Kind::Param) return order;
    std::stable_partition(terms.begin(), terms.end(), [&](const auto& term) { return !readsDate(term); });
    order.resize(where + 1);
    for (size_t k = 0; k < terms.size(); ++k) {
      if (k > 0) order.push_back(ands[k - 1]);
      for (size_t i = terms[k].first; i < terms[k].second; ++i) order.push_back(i);
    }
    return order;
  }

  QString render(size_t i) const {
    const Token& t = tokens_[i];
    switch (t.kind) {
      case Kind::Word: {
        const QString lower = t.text.toLower();
        if (keywords().contains(lower)) return t.text.toUpper();
        if (functions().contains(lower) && i + 1 < tokens_.size() && isOp(tokens_[i + 1], "(")) return lower;
        return quoteName(t.text);
      }
      case Kind::Name: return quoteName(t.text);
      case Kind::String: return quoteString(t.text);
      case Kind::Now:
        return QLatin1String(timeNow_.contains(i) ? kNowFunction : kNowTextFunction) + QStringLiteral("()");
      // Numbered, so that one value can stand in two places.
      case Kind::Param: return QStringLiteral("?%1").arg(t.param);
      case Kind::Number:
      case Kind::Op:
      case Kind::Raw: return t.text;
    }
    return t.text;
  }

  QString original_;
  std::vector<Token> tokens_;
  std::vector<QString> prefix_, suffix_;
  QSet<size_t> timeNow_;
  QString table_;
  QString readTable_;
  bool wholeTable_ = false;
  bool readsClock_ = false;
  QString insertTable_;
  std::vector<int> likeParams_;
  QStringList likeLiterals_;
};

}  // namespace

Translation translateStatement(const QString& statement) { return Translator(statement, false).result(); }

Translation translateRecordSource(const QString& recordSource) { return Translator(recordSource, true).result(); }

}  // namespace selvane::engine
