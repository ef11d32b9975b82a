#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/connection.h"

namespace selvane {

// All work done off the event loop for one file: listings of views,
// counts, questions about views. Each is a job with its own connection
// (reused from job to job), its own thread and its own result; jobs are
// started, cancelled and delivered here and nowhere else.
//
// Everything but the work itself runs on the user-interface thread, the
// owner's: submit, cancel, finish and the delivery of results. A job reads
// the file and the clock as they stand when it starts, with dates in the
// locale of that moment (read here, never on the job's thread), and never
// waits for a file another program holds: it fails at once and its caller
// does the work itself, where the user may be asked.
//
//   auto jobs = FileJobs::of(path);
//   FileJobs::JobId id = jobs->submit<engine::ViewIds>(
//       FileJobs::Kind::Listing, dataSource,
//       [source](engine::Connection& c) { return c.openView(source); },
//       [](std::optional<engine::ViewIds> listed) { ... });
//
// Results come back on this thread, through the event loop, to a context
// object: a job whose context goes is cancelled with it, and its result
// dropped; while handlers are held (the user is asked about a file another
// program holds) a result waits until they are released (handler.h). A job
// cancelled or finished ahead keeps its number from ever being delivered
// again: a result is delivered at most once, and only while its job is
// still wanted.
//
// A write of this program on the file calls beforeWrite() first: the
// listings and counts it would make stale are cancelled (their statement
// interrupted), not waited for; a question is waited for, since its answer
// is of the file before the write and its read would hold the write up.
class FileJobs : public QObject {
  Q_OBJECT

 public:
  enum class Kind {
    Listing,   // the rows of a view: cancelled by a write
    Count,     // a count of rows: cancelled by a write
    Question,  // a yes or no about a view: waited for by a write
    Scan,      // the rows of a view a step waits for (finishWhileUserWaits)
  };
  // When the job's read of the file begins.
  enum class Reads {
    // On its thread, when it starts: submit returns at once.
    WhenStarted,
    // Before submit returns, so that the answer is of the file as it stands
    // now. Fails (no job) when the file cannot be read at once.
    Now,
  };
  using JobId = unsigned long long;  // 0: no job

  // The owner of the jobs on this file, made when first asked for and gone
  // with the last holder. User-interface thread only.
  static std::shared_ptr<FileJobs> of(const QString& path);
  ~FileJobs() override;  // cancels every job and joins its thread
  FileJobs(const FileJobs&) = delete;
  FileJobs& operator=(const FileJobs&) = delete;

  const QString& path() const { return path_; }

  // Starts `work` on a thread of its own with a connection of its own;
  // `done` later runs on this thread with its result, nullopt when the
  // work threw (the file went away, another program held it). Returns the
  // job's number, or 0 when no job could be started (the file cannot be
  // opened or, with Reads::Now, read at once); then nothing runs.
  template <class R>
  JobId submit(Kind kind, QObject* context, std::function<R(engine::Connection&)> work,
               std::function<void(std::optional<R>)> done, Reads reads = Reads::WhenStarted) {
    auto result = std::make_shared<std::optional<R>>();
    return start(
        kind, context, reads, [work = std::move(work), result](engine::Connection& c) { *result = work(c); },
        [done = std::move(done), result] { done(std::move(*result)); });
  }

  // The job's statement is interrupted, its thread joined, its result
  // dropped. Nothing for a job that is delivered or unknown.
  void cancel(JobId id);
  // Waits for the job and delivers its result now, in the caller.
  void finish(JobId id);
  // The same, for a step that may read for a long time (a search through
  // millions of rows): meanwhile the event loop goes on, so that windows
  // keep painting, but the user waits (user_waits.h) and the program's
  // handlers are held (handler.h), so that no tick or click lands inside
  // the step; then the result is delivered here.
  void finishWhileUserWaits(JobId id);
  // Whether the job is neither delivered nor cancelled yet.
  bool pending(JobId id) const;
  // Waits for every job of `context` on any file and delivers their
  // results now, in the order they were submitted.
  static void finishJobsOf(const QObject* context);
  // A result known at once, delivered as a job's: through the event loop
  // (or by finish), after the context's questions still open, so that
  // answers to one asker keep the order of the questions.
  JobId deliverAfterQuestionsOf(QObject* context, std::function<void()> deliver);

  // Before a write of this program: cancels the listings and counts and
  // waits for the questions (their results are delivered as usual).
  void beforeWrite();
  // Waits until every question has its answer, which is delivered as usual.
  void waitForQuestions();

  // How many jobs of a kind were started on this file, and how many are
  // neither delivered nor cancelled yet.
  int started(Kind kind) const { return started_[static_cast<int>(kind)]; }
  int open() const { return static_cast<int>(jobs_.size()); }

 signals:
  // Listings or counts were cancelled by a write: who wanted them may ask
  // again once the write is done.
  void cancelledByWrite();
  // finishWhileUserWaits() is about to wait for a job.
  void userWaits();

 private:
  struct Job;
  explicit FileJobs(QString path);
  JobId start(Kind kind, QObject* context, Reads reads, std::function<void(engine::Connection&)> work,
              std::function<void()> deliver);
  void arrived(JobId id);
  void finishQuestionsOf(const QObject* context);
  // Takes the job out, its thread joined and its connection back.
  std::unique_ptr<Job> retire(JobId id);
  std::unique_ptr<engine::Connection> connection();
  void checkThread() const;

  QString path_;
  std::thread::id owner_;
  JobId lastId_ = 0;
  std::map<JobId, std::unique_ptr<Job>> jobs_;
  std::vector<std::unique_ptr<engine::Connection>> idle_;
  int started_[4] = {0, 0, 0, 0};
};

}  // namespace selvane
