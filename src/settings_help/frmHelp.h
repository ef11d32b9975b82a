#pragma once
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/form.h"

namespace selvane {

// The help library: one fixed text for each category picked in the combo
// box. The search window also writes its own help into txtHelp.
class frmHelp : public Form {
  Q_OBJECT
 public:
  frmHelp();
  void Form_Load() override;

  QPlainTextEdit* txtHelp;
  QComboBox* cbHelp;
  QPushButton* Command1;

  void Command1_Click();

  // The text shown for a category name; a name that is no category, in
  // exactly these letters, gets the text on adding records.
  static QString helpText(const QString& category);
  static const QStringList& categories();
};

}  // namespace selvane
