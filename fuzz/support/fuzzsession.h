#pragma once
// What every fuzz target shares: one QApplication (offscreen), a project
// folder of its own in the temporary folder, dialogs and message boxes that
// answer at once, and a keyring that holds nothing. Each target calls
// fuzzSession() at the top of LLVMFuzzerTestOneInput; the first call sets
// everything up.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace qelfuzz {

struct FuzzSession {
    QString projectDir;  // ends with "/"
    // Writes the input as the file name of the project folder (bytes as
    // they are) and returns its full name.
    QString writeInput(const QString &name, const std::uint8_t *data, std::size_t size) const;
    QString path(const QString &name) const { return projectDir + name; }
};

// The shared session; the error window is closed and its messages cleared
// on every call, so that one input's messages do not pile up.
FuzzSession &fuzzSession();

// The first line in which two files differ: "line <n>: <a> | <b>".
QString firstDifference(const QByteArray &a, const QByteArray &b);

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &file);

// Ends the run with a message on standard error: a finding that is no
// crash (a round trip that changed the document). libFuzzer saves the input.
[[noreturn]] void fuzzFinding(const QString &what);

}  // namespace qelfuzz

// The entry of every target (libFuzzer's name).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
