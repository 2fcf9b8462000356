#pragma once
// What the save and export commands share around platform::TextFileWriter:
// the backup of the file about to be replaced and the message that tells
// the user that a file could not be written.

#include <QString>

#include <functional>

// "Filen <name> kan ikke gemmes: <reason>".
QString cannotSaveMessage(const QString &name, const QString &reason);

// Before file is replaced: when it exists, it is copied to backupName (an
// older backup is replaced, also one that cannot be written: it is made
// writable by its owner, or removed). The backup has the file's mode,
// writable by its owner, so that it never stops a later save. True when
// there was nothing to copy or the copy was made; otherwise false with error
// set to the message to show.
[[nodiscard]] bool backupExisting(const QString &file, const QString &backupName, QString &error);

// Writes the lines that produce hands to its sink to file, atomically: the
// old file stays as it was unless every line was written. False with error
// set to the message to show when the file could not be written.
// lossless (when given) receives whether every character fitted the
// Windows-1252 code page (the others are written as "?").
using LineSink = std::function<void(const QString &line)>;
[[nodiscard]] bool writeLinesSafely(const QString &file, const std::function<void(const LineSink &)> &produce,
                                    QString &error, bool *lossless = nullptr);
