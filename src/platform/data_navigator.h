#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

namespace selvane {

class DataSource;

// The visible face of a shown data source: buttons for the first,
// previous, next and last row around its caption. Its objectName is the
// data source's with "Navigator" appended; the buttons are "First",
// "Previous", "Next" and "Last".
class DataNavigator : public QWidget {
  Q_OBJECT
 public:
  DataNavigator(DataSource* source, const QString& caption, QWidget* parent = nullptr);
  QString caption() const;
  void setCaption(const QString& text);
  DataSource* dataSource() const { return source_; }

 private:
  void first();
  void previous();
  void next();
  void last();

  DataSource* source_;
  QLabel* caption_;
};

}  // namespace selvane
