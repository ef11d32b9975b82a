/*
 * Registers each ViewProbe in a process-wide list so that finishProbesOf can join the workers of
 * every probe on one path. ask and askListing join any earlier worker, clear both results, and
 * start one thread that queries on the probe's own connection, opened lazily with GiveUp when
 * busy. take and takeListing join that thread before handing out the result and leaving it empty.
 */
#include "platform/engine/view_probe.h"

#include "platform/engine/clock.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace selvane::engine {

namespace {

struct Probes {
  std::mutex lock;
  std::vector<ViewProbe*> all;
};

Probes& probes() {
  static Probes p;
  return p;
}

}  // namespace

ViewProbe::ViewProbe(QString path) : path_(std::move(path)) {
  Probes& p = probes();
  const std::lock_guard guard(p.lock);
  p.all.push_back(this);
}

// The worker captures this, so it is joined before the probe leaves the list and goes.
ViewProbe::~ViewProbe() {
  finish();
  Probes& p = probes();
  const std::lock_guard guard(p.lock);
  std::erase(p.all, this);
}

bool ViewProbe::ask(const QString& recordSource, const Params& params, std::function<void()> answered) {
  finish();
  answer_.reset();
  listing_.reset();
  try {
    // Opening on the caller's thread lets a failure return false at once; askListing opens on its
    // worker instead.
    if (!connection_) connection_ = Connection::open(path_, Connection::WhenBusy::GiveUp);
    connection_->beginReading(Clock::now());
  } catch (const std::exception&) {
    return false;
  }
  try {
    worker_ = std::thread([this, recordSource, params, answered = std::move(answered)] {
      try {
        // A failed query leaves answer_ empty, so take() tells failure (nullopt) from false.
        answer_ = connection_->viewHasRows(recordSource, params);
      } catch (const std::exception&) {
        answer_.reset();
      }
      connection_->endReading();
      // answered runs on the worker before it ends; take() joins this thread, so it cannot be
      // called from inside answered.
      answered();
    });
  } catch (const std::exception&) {
    // Ends the read begun above when no thread could be started.
    connection_->endReading();
    return false;
  }
  return true;
}

void ViewProbe::askListing(const QString& recordSource, const Params& params) {
  finish();
  answer_.reset();
  listing_.reset();
  // The clock is read on the calling thread, at the moment of the request.
  const QDateTime now = Clock::now();
  try {
    worker_ = std::thread([this, recordSource, params, now] {
      try {
        if (!connection_) connection_ = Connection::open(path_, Connection::WhenBusy::GiveUp);
        connection_->beginReading(now);
        try {
          listing_ = connection_->openView(recordSource, params);
        } catch (const std::exception&) {
          listing_.reset();
        }
        connection_->endReading();
      } catch (const std::exception&) {
        listing_.reset();
      }
    });
  } catch (const std::exception&) {
    // No thread to list on: the caller lists on its own.
  }
}

std::optional<ViewIds> ViewProbe::takeListing() {
  finish();
  return std::exchange(listing_, std::nullopt);
}

void ViewProbe::finish() {
  if (worker_.joinable()) worker_.join();
}

std::optional<bool> ViewProbe::take() {
  finish();
  return std::exchange(answer_, std::nullopt);
}

// The list stays locked while each matching worker is joined.
void finishProbesOf(const QString& path) {
  Probes& p = probes();
  const std::lock_guard guard(p.lock);
  for (ViewProbe* probe : p.all)
    if (probe->path() == path) probe->finish();
}

}  // namespace selvane::engine
