/*
 * Holds a database file from another process by running the sqlite3 command-line tool and feeding
 * it SQL on its standard input. The constructor opens an exclusive transaction and waits for an
 * echo that proves the lock is taken. release() commits and quits, and the destructor kills the
 * tool if it is still running. makeWithSqliteTool runs a whole script in the same way.
 */
#include "support/outside_lock.h"

#include <QDeadlineTimer>

namespace selvane::test {

OutsideLock::OutsideLock(const QString& path) {
  tool_.setProgram(QStringLiteral("sqlite3"));
  tool_.setArguments({path});
  // Output and errors share one channel, so the echo can be read from a single stream.
  tool_.setProcessChannelMode(QProcess::MergedChannels);
  tool_.start();
  // If the tool cannot start, held_ stays false.
  if (!tool_.waitForStarted()) return;
  // The echo comes only once the exclusive lock is taken (written, too,
  // so that not even readers get in).
  tool_.write("BEGIN EXCLUSIVE;\nUPDATE calls SET Day = Day WHERE 0;\nSELECT 'lock-taken';\n");
  QByteArray seen;
  // One 30-second budget covers all the reads; the loop ends at the echo, at the deadline, or when
  // no more output arrives.
  const QDeadlineTimer deadline(30000);
  while (!seen.contains("lock-taken") && !deadline.hasExpired() &&
         tool_.waitForReadyRead(int(deadline.remainingTime())))
    seen += tool_.readAll();
  held_ = seen.contains("lock-taken");
}

OutsideLock::~OutsideLock() {
  release();
  // Covers the case where release() did not end the tool, such as when the lock was never taken.
  if (tool_.state() != QProcess::NotRunning) {
    tool_.kill();
    tool_.waitForFinished();
  }
}

void OutsideLock::release() {
  if (!held_) return;
  held_ = false;
  // Closing the write channel gives the tool end of input, which also ends it after the quit
  // command.
  tool_.write("COMMIT;\n.quit\n");
  tool_.closeWriteChannel();
  tool_.waitForFinished(30000);
}

bool makeWithSqliteTool(const QString& path, const QString& sql) {
  QProcess tool;
  tool.start(QStringLiteral("sqlite3"), {path});
  if (!tool.waitForStarted()) return false;
  tool.write(sql.toUtf8());
  tool.closeWriteChannel();
  // Success needs all of these: the tool finishes within 30 seconds, exits normally and returns
  // exit code 0.
  return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

}  // namespace selvane::test
