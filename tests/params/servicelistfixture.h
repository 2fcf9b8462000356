/*
 * Lets one typed test body run on all three service lists by putting each list's globals and its
 * read and write functions behind the same static names. sample() gives a filled record and
 * asStored() turns it into what a read should return, so a round trip through a file can be
 * compared as whole records. ServiceListTest points the program at a temporary folder and at a
 * secret store before each test; path() notes each file name it hands out, which is how TearDown()
 * knows what keyring items to remove.
 */
#pragma once
// What the tests of the web-service lists share: one kind description per
// list (WMS, WFS, WCS) for typed tests, and a fixture with a project folder
// of its own and a keyring. The keyring is the private Secret Service under
// ./test.sh and a keyring in memory otherwise, so that a test program run by
// hand never touches the user's keyring.

#include "core/projectdirs.h"
#include "params/servicelists.h"
#include "params/servicesecrets.h"
#include "params/zupopar.h"
#include "platform/secretstore.h"
#include "platform/textfile.h"
#include "support/baselayer.h"
#include "support/filebytes.h"
#include "support/testkeyring.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace servicetest {

using qeltest::fileBytes;

// Lines as the file holds them (Windows-1252), each ended by CR LF.
inline void writeLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::encodeWindows1252(line) + "\r\n";
    QFile file(path);
    // Opened without QIODevice::Text, so the CR LF goes out unchanged on every platform.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile closes when it goes out of scope, so the file is complete before a reader opens
    // it.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A stored text field and what it reads as when empty.
template <class Rec>
struct TextField {
    const char *name;
    // A pointer to member, so one loop can set or check each field in turn with record.*member.
    QString Rec::*member;
    // {} gives a null QString, which compares equal to an empty one.
    QString emptyValue;
};

// The accessors return references to the program's own globals: what a test assigns through them
// is what write() puts in the file, and what read() fills in is seen through them.
struct WmsKind {
    using Rec = WMS_Type;
    static constexpr const char *fileName = wmsListName;
    static auto &services() { return wmsServices; }
    // The index of the last service in the list, not a count: -1 when it is empty.
    static int &high() { return wmsHigh; }
    static int &selected() { return wmsSelected; }
    static bool &loaded() { return wmsListLoaded; }
    static void read(const QString &file, bool &ok) { read_wms_list(file, ok); }
    static void write(const QString &file, bool &ok) { write_wms_list(file, ok); }

    // Every field set, distinct for each n; the bounding box has no more
    // decimals than the file keeps.
    static Rec sample(int n)
    {
        Rec r;
        r.Navn = QStringLiteral("Ørsted kort %1").arg(n);
        r.URL = QStringLiteral("https://kort.example/wms?map=a&n=%1").arg(n);
        r.GetMapURL = QStringLiteral("https://kort.example/getmap");
        r.loginString = QStringLiteral("bruger%1").arg(n);
        r.passwordString = QStringLiteral("kode%1").arg(n);
        r.Wmtver = QStringLiteral("VERSION=1.3.0");
        r.RefSys = QStringLiteral("EPSG:25832");
        r.ServiceName = QStringLiteral("kort");
        r.Layers = QStringLiteral("topo,vej%1").arg(n);
        r.Styles = QStringLiteral("default");
        r.format = QStringLiteral("png");
        r.maxWidth = QStringLiteral("2048");
        r.maxHeight = QStringLiteral("1024");
        r.minScale = QStringLiteral("100");
        r.maxScale = QStringLiteral("%1").arg(50000 + n);
        r.imageType = QStringLiteral("image/png");
        // maxx varies with n but the other limits do not; the fractions are quarters, eighths and
        // halves, exact in binary, so a value read back can be compared for equality.
        r.maxx = 900000.25 + n;
        r.maxy = 6400000.75;
        r.minx = 440000.125;
        r.miny = -1.5;
        r.Transparent = true;
        // The flags follow different rules of n, so that a swap can show: n = 1 gives useTiles
        // false and queryable true, n = 2 the opposite, and n = 3 turns Aktiv off.
        r.useTiles = n % 2 == 0;
        r.sepLayers = true;
        r.queryable = n % 2 == 1;
        r.infoFormat = n % 4;
        r.Aktiv = n % 3 != 0;
        r.fileName = QStringLiteral("wms_kort.png");
        r.ok = true;
        return r;
    }
    // The record as a read gives it back: the fields the file does not keep are new.
    static Rec asStored(Rec r)
    {
        // r is a copy, so the caller's record keeps these fields.
        r.format.clear();
        r.fileName.clear();
        r.ok = false;
        return r;
    }
    static std::vector<TextField<Rec>> textFields()
    {
        // In the order of the fields in the file, with the flags, the bounding box and infoFormat
        // left out; a blank scale reads as "0", not as empty.
        return {{"Navn", &Rec::Navn, {}},
                {"URL", &Rec::URL, {}},
                {"RefSys", &Rec::RefSys, {}},
                {"ServiceName", &Rec::ServiceName, {}},
                {"Layers", &Rec::Layers, {}},
                {"Wmtver", &Rec::Wmtver, {}},
                {"maxWidth", &Rec::maxWidth, {}},
                {"maxHeight", &Rec::maxHeight, {}},
                {"imageType", &Rec::imageType, {}},
                {"minScale", &Rec::minScale, QStringLiteral("0")},
                {"maxScale", &Rec::maxScale, QStringLiteral("0")},
                {"loginString", &Rec::loginString, {}},
                {"passwordString", &Rec::passwordString, {}},
                {"Styles", &Rec::Styles, {}},
                {"GetMapURL", &Rec::GetMapURL, {}}};
    }
    // A line as files written before the keyring held them: login and
    // password in the clear.
    static QString oldLine()
    {
        // Login and password are fields 14 and 15, and field 23 is the integer 0, without which
        // the WMS reader would refuse the line.
        return QStringLiteral("Gammel; https://old.example/wms; EPSG:25832; ; topo; VERSION=1.1.1; 0; 0; 1; 1; "
                              "image/png; 0; 0; gammel-bruger; gammel-kode; 0;0;0;0;0;0;0;0;default; ");
    }
};

// The WFS record as used here has no bounding box and no integer field; DescribeFeatureTypeURL is
// in the record but not in the file, so asStored() clears it.
struct WfsKind {
    using Rec = WFS_Type;
    static constexpr const char *fileName = wfsListName;
    static auto &services() { return wfsServices; }
    static int &high() { return wfsHigh; }
    static int &selected() { return wfsSelected; }
    static bool &loaded() { return wfsListLoaded; }
    static void read(const QString &file, bool &ok) { read_wfs_list(file, ok); }
    static void write(const QString &file, bool &ok) { write_wfs_list(file, ok); }

    static Rec sample(int n)
    {
        Rec r;
        r.Navn = QStringLiteral("Bygninger æøå %1").arg(n);
        r.URL = QStringLiteral("https://wfs.example/ows?n=%1").arg(n);
        r.DescribeFeatureTypeURL = QStringLiteral("https://wfs.example/describe");
        r.GetFeatureURL = QStringLiteral("https://wfs.example/getfeature");
        // Has an equals sign in it, unlike the logins of the other kinds, so that character must
        // survive storing as well.
        r.loginString = QStringLiteral("token=abc%1").arg(n);
        r.passwordString = QStringLiteral("kode%1").arg(n);
        r.Wmtver = QStringLiteral("VERSION=2.0.0");
        r.RefSys = QStringLiteral("EPSG:25832");
        r.ServiceName = QStringLiteral("bygning");
        r.Layers = QStringLiteral("bygning,tag%1").arg(n);
        r.GeomFields = QStringLiteral("geometri");
        r.minScale = QStringLiteral("10");
        r.maxScale = QStringLiteral("%1").arg(5000 + n);
        r.maxFeatures = QStringLiteral("1000");
        r.extraParams = QStringLiteral("count=5");
        r.simpleFilter = n % 2 == 0;
        r.noFilter = true;
        r.Aktiv = n % 3 != 0;
        r.d3 = true;
        r.FnameToCode = n % 2 == 1;
        r.sepLayers = true;
        r.kode = QStringLiteral("BYG%1").arg(n);
        return r;
    }
    static Rec asStored(Rec r)
    {
        r.DescribeFeatureTypeURL.clear();
        return r;
    }
    static std::vector<TextField<Rec>> textFields()
    {
        return {{"Navn", &Rec::Navn, {}},
                {"URL", &Rec::URL, {}},
                {"RefSys", &Rec::RefSys, {}},
                {"ServiceName", &Rec::ServiceName, {}},
                {"Layers", &Rec::Layers, {}},
                {"Wmtver", &Rec::Wmtver, {}},
                {"minScale", &Rec::minScale, QStringLiteral("0")},
                {"maxScale", &Rec::maxScale, QStringLiteral("0")},
                {"maxFeatures", &Rec::maxFeatures, {}},
                {"GeomFields", &Rec::GeomFields, {}},
                {"kode", &Rec::kode, {}},
                {"loginString", &Rec::loginString, {}},
                {"passwordString", &Rec::passwordString, {}},
                {"GetFeatureURL", &Rec::GetFeatureURL, {}},
                {"extraParams", &Rec::extraParams, {}}};
    }
    static QString oldLine()
    {
        // The line stops after the password in field 18 with no semicolon after it, while lines as
        // written now go on with further fields.
        return QStringLiteral("Gammel; https://old.example/wfs; EPSG:25832; ; topo; VERSION=1.1.0; 1; 0; "
                              "0;1000;geom;0;0;0;0;KODE;gammel-bruger;gammel-kode");
    }
};

struct WcsKind {
    using Rec = WCS_Type;
    static constexpr const char *fileName = wcsListName;
    static auto &services() { return wcsServices; }
    static int &high() { return wcsHigh; }
    static int &selected() { return wcsSelected; }
    static bool &loaded() { return wcsListLoaded; }
    static void read(const QString &file, bool &ok) { read_wcs_list(file, ok); }
    static void write(const QString &file, bool &ok) { write_wcs_list(file, ok); }

    static Rec sample(int n)
    {
        Rec r;
        r.Navn = QStringLiteral("Højdemodel %1").arg(n);
        r.URL = QStringLiteral("https://dhm.example/wcs?n=%1").arg(n);
        r.loginString = QStringLiteral("bruger%1").arg(n);
        r.passwordString = QStringLiteral("kode%1").arg(n);
        r.Wmtver = QStringLiteral("VERSION=1.0.0");
        r.RefSys = QStringLiteral("EPSG:25832");
        r.ServiceName = QStringLiteral("dhm");
        r.Layers = QStringLiteral("dhm_terraen%1").arg(n);
        r.Styles = QStringLiteral("default");
        r.format = QStringLiteral("tif");
        r.maxWidth = QStringLiteral("4000");
        r.maxHeight = QStringLiteral("3000");
        r.minScale = QStringLiteral("1");
        r.maxScale = QStringLiteral("%1").arg(20000 + n);
        // Neither this nor the scales equal the value an empty field reads as ("0.40" and "0"), so
        // a lost value cannot pass for a kept one.
        r.CellSize = QStringLiteral("0.8");
        r.imageType = QStringLiteral("GTiff");
        r.maxx = 900000.5;
        r.maxy = 6400000.25 + n;
        r.minx = 440000.125;
        r.miny = 6000000;
        r.Aktiv = n % 2 == 0;
        return r;
    }
    static Rec asStored(Rec r)
    {
        // The file's tenth field holds imageType, so format has no place there and comes back
        // empty, as does Styles.
        r.Styles.clear();
        r.format.clear();
        return r;
    }
    static std::vector<TextField<Rec>> textFields()
    {
        return {{"Navn", &Rec::Navn, {}},
                {"URL", &Rec::URL, {}},
                {"RefSys", &Rec::RefSys, {}},
                {"ServiceName", &Rec::ServiceName, {}},
                {"Layers", &Rec::Layers, {}},
                {"Wmtver", &Rec::Wmtver, {}},
                {"maxWidth", &Rec::maxWidth, {}},
                {"maxHeight", &Rec::maxHeight, {}},
                {"imageType", &Rec::imageType, {}},
                {"minScale", &Rec::minScale, QStringLiteral("0")},
                {"maxScale", &Rec::maxScale, QStringLiteral("0")},
                {"CellSize", &Rec::CellSize, QStringLiteral("0.40")},
                {"loginString", &Rec::loginString, {}},
                {"passwordString", &Rec::passwordString, {}}};
    }
    static QString oldLine()
    {
        // Login and password are fields 14 and 15, between the cell size and the four reals of the
        // bounding box.
        return QStringLiteral("Gammel; https://old.example/wcs; EPSG:25832; ; dhm; VERSION=1.0.0; 0; 0; 1; tif; "
                              "0; 0; 0.40; gammel-bruger; gammel-kode; 0;0;0;0;");
    }
};

using ServiceKinds = ::testing::Types<WmsKind, WfsKind, WcsKind>;

// A project folder of its own, empty lists, default parameters and a keyring
// (see above). Keyring items of the files named through path() are removed
// afterwards.
class ServiceListTest : public qeltest::BaseLayerTest {
protected:
    void SetUp() override
    {
        // Checked first, as QelPrjDir would otherwise name a folder that does not exist.
        ASSERT_TRUE(m_dir.isValid());
        QelPrjDir = m_dir.path();
        // Kept in a member because TearDown() has to clean the same store that was chosen here.
        m_realKeyring = qeltest::testKeyring() == qeltest::TestKeyring::Usable;
        platform::setSecretStore(m_realKeyring ? &platform::keyringSecretStore() : &m_memory);
    }
    void TearDown() override
    {
        // The store in memory goes away with the fixture and needs no cleaning.
        if (m_realKeyring) {
            // as_const keeps the loop from detaching the list, which could copy it.
            for (const QString &file : std::as_const(m_files))
                platform::keyringSecretStore().remove(serviceSecretKey(file));
        }
    }

    QString path(const QString &name)
    {
        // Only builds the name; the file is not created.
        const QString file = m_dir.filePath(name);
        // Keeps each name once, so no item is removed twice.
        if (!m_files.contains(file))
            m_files << file;
        return file;
    }

    // The keyring item of a list file as stored (empty when there is none).
    QString storedItem(const QString &file) const
    {
        QString text;
        platform::secretStore().read(serviceSecretKey(file), text);
        return text;
    }

    // Deletes the folder and the files in it when the fixture is destroyed, after TearDown().
    QTemporaryDir m_dir;
    QStringList m_files;
    qeltest::MemorySecretStore m_memory;
    bool m_realKeyring = false;
};

}  // namespace servicetest
