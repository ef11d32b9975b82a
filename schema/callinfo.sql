-- callinfo.mdb: the six tables of the scheduler. Every field holds text and
-- compares without regard to case (the program itself extends that to every
-- letter when it compares). The program never creates a table; make-callinfo
-- creates a new, empty file from this text.
--
-- calls.AppointmentKey and Overdue.AppointmentKey are ours and hidden: they
-- tie each appointment to its own late-monitor row, so that editing or
-- deleting one appointment never reaches another's row when two share a
-- time or a time-taken text. Grids never show them. A file made without them
-- (by another tool, or an earlier version) gets both columns and the index
-- when the program opens it; nothing else of such a file changes.
--
-- CustBase.NameKey is ours and hidden as well: the name in its case-free
-- form, which the program writes when it opens the file and after each of
-- its own writes, so that the add cycle finds a customer's entry through an
-- index. A name that another program adds or changes has no NameKey (the
-- trigger, plain SQL, drops it when the name changes) and is compared the
-- slow way until the program next fills it. A file without them gets the
-- column, the index and the trigger when the program opens it.

CREATE TABLE calls (
  Day            TEXT COLLATE NOCASE,
  Time           TEXT COLLATE NOCASE,
  Employee       TEXT COLLATE NOCASE,
  [Customer Name] TEXT COLLATE NOCASE,
  Address        TEXT COLLATE NOCASE,
  Phone          TEXT COLLATE NOCASE,
  Comments       TEXT COLLATE NOCASE,
  Time_Taken     TEXT COLLATE NOCASE DEFAULT '',
  Invoice        TEXT COLLATE NOCASE,
  Done           TEXT COLLATE NOCASE,
  AppointmentKey TEXT COLLATE NOCASE
);

CREATE TABLE History (
  time           TEXT COLLATE NOCASE,
  day            TEXT COLLATE NOCASE,
  [Customer Name] TEXT COLLATE NOCASE,
  Address        TEXT COLLATE NOCASE,
  Phone          TEXT COLLATE NOCASE,
  Employee       TEXT COLLATE NOCASE,
  Comments       TEXT COLLATE NOCASE,
  Time_Taken     TEXT COLLATE NOCASE,
  Invoice        TEXT COLLATE NOCASE
);

CREATE TABLE CustBase (
  Name           TEXT COLLATE NOCASE,
  Address        TEXT COLLATE NOCASE,
  Phone          TEXT COLLATE NOCASE,
  [Misc Information] TEXT COLLATE NOCASE,
  NameKey        TEXT
);

CREATE INDEX CustBase_NameKey ON CustBase (NameKey);

CREATE TRIGGER CustBase_NameKey_Stale AFTER UPDATE OF Name ON CustBase BEGIN
  UPDATE CustBase SET NameKey = NULL WHERE rowid = new.rowid;
END;

CREATE TABLE CustomerName (
  Name           TEXT COLLATE NOCASE
);

CREATE TABLE EmployeeNames (
  Employee       TEXT COLLATE NOCASE
);

CREATE TABLE Overdue (
  "when"         TEXT COLLATE NOCASE,
  Done           TEXT COLLATE NOCASE,
  TimeTaken      TEXT COLLATE NOCASE,
  AppointmentKey TEXT COLLATE NOCASE
);

CREATE INDEX Overdue_AppointmentKey ON Overdue (AppointmentKey);
