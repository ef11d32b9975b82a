#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/connection.h"

namespace selvane::engine {

// Reads a view on a connection and a thread of its own, so that a read of
// a whole table holds up no one: whether the view yields any row (ask), or
// its row ids (askListing). One read at a time; a new one drops what the
// last left untaken. A probe is used from one thread, the one that asks.
class ViewProbe {
 public:
  explicit ViewProbe(QString path);
  ~ViewProbe();  // waits for a question still open
  ViewProbe(const ViewProbe&) = delete;
  ViewProbe& operator=(const ViewProbe&) = delete;

  const QString& path() const { return path_; }

  // Puts the question; the answer is of the file and the clock as they
  // stand now, the read lock being taken before it returns. `answered` runs on the probe's thread once the answer is
  // in. False when the question could not be put: the file could not be opened or read at once (another program holds
  // it); then nothing runs, and the caller asks on its own connection, where it may wait and ask the user.
  bool ask(const QString& recordSource, const Params& params, std::function<void()> answered);
  // Waits for the answer to the last question and takes it: nullopt when
  // none is open or it could not be answered here.
  std::optional<bool> take();

  // Lists the view's row ids, as Connection::openView does, wholly on the
  // probe's thread (opening the file there too): the listing is of the
  // file as that thread finds it, so the caller makes sure the file did
  // not change since it asked before it uses the listing. The clock reads
  // as it stands now.
  void askListing(const QString& recordSource, const Params& params);
  // Waits for the listing and takes it: nullopt when none was asked or it
  // could not be made.
  std::optional<ViewIds> takeListing();
  // Waits until the last question is answered; the answer stays to take.
  void finish();

 private:
  QString path_;
  std::unique_ptr<Connection> connection_;
  std::thread worker_;
  std::optional<bool> answer_;
  std::optional<ViewIds> listing_;
};

// Lets every question still open on this file finish. A write of this
// program calls it first: the question's read lock would otherwise hold
// the write up in the busy wait.
void finishProbesOf(const QString& path);

}  // namespace selvane::engine
