#include "appointment_book/frmStart.h"

#include <QPixmap>
#include <QScreen>

#include "appointment_book/frmSelvane.h"
#include "platform/controls.h"
#include "platform/handler.h"
#include "platform/twips.h"
#include "platform/window_registry.h"

namespace selvane {

frmStart::frmStart() : Form(QStringLiteral("frmStart")) {
  // A splash window: no frame, no caption, no task-bar entry, full screen.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  openMaximized();

  QWidget* client = makeClientArea();

  // The picture is drawn at its own size from the top left corner, however
  // large the screen is; the rest of the window keeps the window colour.
  const QPixmap start(QStringLiteral(":/images/start.png"));
  picture = new QLabel(client);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setPixmap(start);
  picture->setScaledContents(false);
  picture->setGeometry(0, 0, start.width(), start.height());

  cmdOk = makeButton(client, QStringLiteral("cmdOk"), QStringLiteral("&OK"), twipsRect(7560, 5760, 1215, 375));
  cmdOk->setDefault(true);
  cmdOk->setFocus();
  connect(cmdOk, &QPushButton::clicked, this, handler(this, &frmStart::cmdOk_Click));
}

// A close request (the window manager's, say) would leave no window at all
// while the program runs on unseen: only "&OK" leads on.
bool frmStart::Form_QueryUnload() { return !unloadByUser(); }

void frmStart::cmdOk_Click() {
  // Unloading the start window does not end the program: the main window
  // takes over.
  unload();
  Forms::show<frmSelvane>();
}

}  // namespace selvane
