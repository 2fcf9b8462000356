#pragma once
// A clean document for each case (the base layer at its start state, code
// system 3 "K1.9"), and helpers that build points, texts and objects the way
// the drawing commands do.

#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "support/appendpoint.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace qeltest {

class DocumentTest : public BaseLayerTest {
protected:
    // A point appended at the tail with the given number and code, the
    // origin of the previous insertion and the active rotation and group.
    static punkttype *addPoint(const QString &pktnr, const QString &kode, double x = 0.0, double y = 0.0,
                               double z = undefReal)
    {
        return appendPoint(pktnr, kode, x, y, z, curOprind);
    }

    // One object: "K1.1" for every vertex but the last, which gets endDigit.
    static std::vector<punkttype *> addObject(const QString &code, std::initializer_list<const char *> numbers,
                                              const QString &endDigit = QStringLiteral("9"))
    {
        std::vector<punkttype *> vertices;
        int i = 0;
        for (const char *nr : numbers) {
            const bool last = ++i == int(numbers.size());
            vertices.push_back(addPoint(QString::fromLatin1(nr), code + u'.' + (last ? endDigit : QStringLiteral("1")),
                                        double(i), double(i) * 2.0));
        }
        return vertices;
    }

    static txt_type *addText(const QString &kode, const QString &text)
    {
        newTxt = txt_type{};
        newTxt.pkode = kode;
        newTxt.txt = text;
        addTxt();
        return txtNew;
    }

    // The point numbers in list order, deleted points included.
    static QStringList numbersForward()
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            numbers << p->pktnr;
        return numbers;
    }

    // Every point is the prev of its successor, the ends are nil and the
    // tail is pktLast.
    static void expectLinked()
    {
        if (pktFirst == nullptr) {
            EXPECT_EQ(pktLast, nullptr);
            return;
        }
        EXPECT_EQ(pktFirst->prev, nullptr);
        const punkttype *p = pktFirst;
        while (p->next != nullptr) {
            EXPECT_EQ(p->next->prev, p) << "after point " << p->pktnr.toStdString();
            p = p->next;
        }
        EXPECT_EQ(p, pktLast);
    }

    static bool inPointList(const punkttype *point)
    {
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p == point)
                return true;
        return false;
    }
    static bool inTextList(const txt_type *text)
    {
        for (const txt_type *t = txtFirst; t != nullptr; t = t->next)
            if (t == text)
                return true;
        return false;
    }
    static bool inInfoList(const infotype *info)
    {
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            if (i == info)
                return true;
        return false;
    }
};

}  // namespace qeltest
