#include "platform/file_jobs.h"

#include <QDateTime>
#include <QEventLoop>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <mutex>
#include <system_error>

#include "platform/engine/clock.h"
#include "platform/handler.h"
#include "platform/user_waits.h"

namespace selvane {

namespace {

// Connections kept for the next jobs: enough for the hidden windows' views
// listed side by side at start-up.
constexpr size_t kIdleConnections = 4;

QHash<QString, std::weak_ptr<FileJobs>>& owners() {
  static QHash<QString, std::weak_ptr<FileJobs>> all;
  return all;
}

}  // namespace

struct FileJobs::Job {
  Kind kind;
  QPointer<QObject> context;
  std::function<void()> deliver;
  std::thread thread;
  QMetaObject::Connection watch;
  // The loop a step waits in for this job (finishWhileUserWaits).
  QEventLoop* waiter = nullptr;
  // The connection, once the thread has it: a cancel reaches its statement.
  std::mutex lock;
  engine::Connection* live = nullptr;
  bool cancelled = false;
  // Back from the thread once it is joined.
  std::unique_ptr<engine::Connection> connection;
};

std::shared_ptr<FileJobs> FileJobs::of(const QString& path) {
  std::weak_ptr<FileJobs>& slot = owners()[path];
  std::shared_ptr<FileJobs> jobs = slot.lock();
  if (!jobs) {
    jobs.reset(new FileJobs(path));
    slot = jobs;
  }
  jobs->checkThread();
  return jobs;
}

FileJobs::FileJobs(QString path) : path_(std::move(path)), owner_(std::this_thread::get_id()) {}

FileJobs::~FileJobs() {
  checkThread();
  std::vector<JobId> ids;
  for (const auto& [id, job] : jobs_) ids.push_back(id);
  for (JobId id : ids) cancel(id);
  for (auto& c : idle_) c->takeOver();
  const auto it = owners().constFind(path_);
  if (it != owners().cend() && it->expired()) owners().erase(it);
}

void FileJobs::checkThread() const {
  if (std::this_thread::get_id() != owner_)
    qFatal("The jobs of '%s' were used from a thread that does not own them.", qUtf8Printable(path_));
}

std::unique_ptr<engine::Connection> FileJobs::connection() {
  if (idle_.empty()) return nullptr;
  std::unique_ptr<engine::Connection> c = std::move(idle_.back());
  idle_.pop_back();
  c->takeOver();
  return c;
}

FileJobs::JobId FileJobs::start(Kind kind, QObject* context, Reads reads, std::function<void(engine::Connection&)> work,
                                std::function<void()> deliver) {
  checkThread();
  Q_ASSERT(context);
  // Answers to one asker come in the order it asked.
  if (kind == Kind::Question) finishQuestionsOf(context);
  const QDateTime now = Clock::now();
  const QLocale locale;
  std::unique_ptr<engine::Connection> c = connection();
  const bool readNow = reads == Reads::Now;
  if (readNow) {
    try {
      if (!c) {
        c = engine::Connection::open(path_, engine::Connection::WhenBusy::GiveUp);
        c->makeCancellable();
      }
      c->beginReading(now, locale);
    } catch (const std::exception&) {
      return 0;
    }
  }
  if (c) c->handOver();

  const JobId id = ++lastId_;
  auto job = std::make_unique<Job>();
  job->kind = kind;
  job->context = context;
  job->deliver = std::move(deliver);
  Job* j = job.get();
  try {
    j->thread = std::thread(
        [this, id, j, readNow, now, locale, path = path_, c = std::move(c), work = std::move(work)]() mutable {
          try {
            if (c) {
              c->takeOver();
            } else {
              c = engine::Connection::open(path, engine::Connection::WhenBusy::GiveUp);
              c->makeCancellable();
            }
          } catch (...) {
            c.reset();
          }
          bool wanted = false;
          if (c) {
            const std::lock_guard guard(j->lock);
            wanted = !j->cancelled;
            if (wanted) j->live = c.get();
          }
          if (wanted) {
            try {
              if (!readNow) c->beginReading(now, locale);
              work(*c);
            } catch (...) {
              // No result: who asked does the work itself.
            }
          }
          if (c && c->reading()) c->endReading();
          {
            const std::lock_guard guard(j->lock);
            j->live = nullptr;
          }
          if (c) c->handOver();
          j->connection = std::move(c);
          QMetaObject::invokeMethod(
              this, [this, id] { arrived(id); }, Qt::QueuedConnection);
        });
  } catch (const std::system_error&) {
    // No thread to work on: nothing is started. The lambda that owned the
    // connection is gone with it, its read ended by closing.
    return 0;
  }
  job->watch = connect(context, &QObject::destroyed, this, [this, id] { cancel(id); });
  ++started_[static_cast<int>(kind)];
  jobs_.emplace(id, std::move(job));
  return id;
}

std::unique_ptr<FileJobs::Job> FileJobs::retire(JobId id) {
  const auto it = jobs_.find(id);
  if (it == jobs_.end()) return nullptr;
  std::unique_ptr<Job> job = std::move(it->second);
  jobs_.erase(it);
  // A step waiting for it goes on: cancelled, or finished by another.
  if (job->waiter) job->waiter->quit();
  if (job->thread.joinable()) job->thread.join();
  disconnect(job->watch);
  if (std::unique_ptr<engine::Connection> c = std::move(job->connection)) {
    c->takeOver();
    c->clearCancel();
    // A read that could not be ended leaves the connection unfit to keep.
    if (!c->reading() && idle_.size() < kIdleConnections) {
      c->handOver();
      idle_.push_back(std::move(c));
    }
  }
  return job;
}

void FileJobs::arrived(JobId id) {
  // A job cancelled or finished ahead is no longer here: its late result
  // is dropped by its number.
  const auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  // A step waits for it: the step takes its result itself.
  if (it->second->waiter) {
    it->second->waiter->quit();
    return;
  }
  std::unique_ptr<Job> job = retire(id);
  deliverWhenFree(job->context, std::move(job->deliver));
}

void FileJobs::cancel(JobId id) {
  checkThread();
  const auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  {
    Job& job = *it->second;
    const std::lock_guard guard(job.lock);
    job.cancelled = true;
    if (job.live) job.live->cancel();
  }
  retire(id);
}

void FileJobs::finish(JobId id) {
  checkThread();
  std::unique_ptr<Job> job = retire(id);
  if (job && job->context) job->deliver();
}

void FileJobs::finishWhileUserWaits(JobId id) {
  checkThread();
  const auto it = jobs_.find(id);
  if (it == jobs_.end()) return;
  Job& job = *it->second;
  // A result known at once has no thread to wait for.
  if (job.thread.joinable() && !job.waiter) {
    QEventLoop loop;
    job.waiter = &loop;
    {
      const HandlersHeld handlers;
      const UserWaits user;
      emit userWaits();
      // Ends when the job's result is in (arrived) or it is cancelled.
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Cancelled meanwhile, or finished by a step inside the wait.
    const auto still = jobs_.find(id);
    if (still == jobs_.end()) return;
    still->second->waiter = nullptr;
  }
  finish(id);
}

bool FileJobs::pending(JobId id) const { return jobs_.count(id) > 0; }

void FileJobs::finishJobsOf(const QObject* context) {
  // A delivery may bring a new file's owner into the list.
  const QList<std::weak_ptr<FileJobs>> all = owners().values();
  for (const std::weak_ptr<FileJobs>& weak : all) {
    const std::shared_ptr<FileJobs> jobs = weak.lock();
    if (!jobs) continue;
    std::vector<JobId> ids;
    for (const auto& [id, job] : jobs->jobs_)
      if (job->context == context) ids.push_back(id);
    for (JobId id : ids) jobs->finish(id);
  }
}

void FileJobs::finishQuestionsOf(const QObject* context) {
  std::vector<JobId> earlier;
  for (const auto& [id, job] : jobs_)
    if (job->kind == Kind::Question && job->context == context) earlier.push_back(id);
  for (JobId id : earlier) finish(id);
}

FileJobs::JobId FileJobs::deliverAfterQuestionsOf(QObject* context, std::function<void()> deliver) {
  checkThread();
  finishQuestionsOf(context);
  // A job with nothing left to do: delivered as any other, in its turn.
  const JobId id = ++lastId_;
  auto job = std::make_unique<Job>();
  job->kind = Kind::Question;
  job->context = context;
  job->deliver = std::move(deliver);
  job->watch = connect(context, &QObject::destroyed, this, [this, id] { cancel(id); });
  jobs_.emplace(id, std::move(job));
  QMetaObject::invokeMethod(
      this, [this, id] { arrived(id); }, Qt::QueuedConnection);
  return id;
}

void FileJobs::beforeWrite() {
  checkThread();
  std::vector<JobId> stale;
  for (const auto& [id, job] : jobs_)
    if (job->kind != Kind::Question) stale.push_back(id);
  for (JobId id : stale) cancel(id);
  waitForQuestions();
  if (!stale.empty()) emit cancelledByWrite();
}

void FileJobs::waitForQuestions() {
  checkThread();
  for (auto& [id, job] : jobs_)
    if (job->kind == Kind::Question && job->thread.joinable()) job->thread.join();
}

}  // namespace selvane
