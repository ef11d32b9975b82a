#pragma once
#include <QWidget>

class QLabel;
class QToolButton;

namespace selvane {

class DataSource;

// The visible face of a shown data source: buttons for the first,
// previous, next and last row around its caption. Its objectName is the
// data source's with "Navigator" appended.
class DataNavigator : public QWidget {
  Q_OBJECT
 public:
  DataNavigator(DataSource* source, const QString& caption, QWidget* parent = nullptr);
  QString caption() const;

 private:
  DataSource* source_;
  QLabel* caption_;
};

}  // namespace selvane
