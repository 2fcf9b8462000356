#pragma once
// The text of a PDF as poppler's pdftotext lays it out (packages.txt has
// poppler-utils); empty when it cannot be read.

#include <QProcess>
#include <QString>

namespace qeltest {

inline QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace qeltest
