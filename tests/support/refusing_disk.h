#pragma once

namespace selvane::test {

// The disk under every database file as the engine sees it, made to refuse
// writes the way a real disk or folder does, without being one: SQLite's
// own file layer for every connection, wrapped so that it
//   - full: fails with "disk full" every write that would make the
//     database file itself longer (what fits in its pages still goes in);
//   - read-only folder: refuses to create the journal a write needs, as a
//     folder without write permission does (this works for the superuser
//     as well, for whom chmod stops nothing).
// For its life the refusals can be switched on and off; connections opened
// before it use the same layer (it is installed once, at the first
// RefusingDisk, and forwards everything while nothing is refused), so make
// the first one before the program starts.
class RefusingDisk {
 public:
  RefusingDisk();
  ~RefusingDisk();  // refuses nothing any more
  RefusingDisk(const RefusingDisk&) = delete;
  RefusingDisk& operator=(const RefusingDisk&) = delete;

  void setFull(bool full);
  void setFolderReadOnly(bool readOnly);
  // Writes refused so far.
  int refusals() const;
};

}  // namespace selvane::test
