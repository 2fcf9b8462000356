#include "terrain/triangulation.h"

#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/fieldreaders.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "core/textarena.h"
#include "core/texthelpers.h"
#include "engine/groups.h"
#include "engine/longwork.h"
#include "engine/objectcreation.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/pointnumbers.h"
#include "engine/recordpool.h"
#include "engine/undo.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "platform/besidejob.h"
#include "platform/dialogs.h"
#include "platform/progress.h"
#include "platform/usablecpus.h"
#include "terrain/triangulationdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

bool definedPlane(const punkttype &p) { return !isUndef(p.xp) && !isUndef(p.yp); }

}  // namespace

TinInput collectTinInput(const QString &boundaryCode, const QString &breakCode, bool jitter)
{
    TinInput input;
    // Room for every selected point, laid out in one go rather than page by
    // page as the points are copied in.
    input.points.reserve(std::size_t(std::max(numSel, 0)));
    layOutRecordMemory(input.points.data(), input.points.capacity() * sizeof(TinVertex));
    QRandomGenerator random(jitter ? QRandomGenerator::global()->generate() : 0u);
    bool inRun = false;  // the point before was taken into the last barrier
    // The code of the point before, and whether it is a barrier's: points of
    // one code mostly follow one another, so a run's code is split once.
    QString codeBefore;
    bool barrierCode = false;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected || !definedPlane(*p)) {
            inRun = false;
            continue;
        }
        const double j = jitter ? (random.generateDouble() - 0.5) * 0.0001 : 0.0;
        input.points.push_back({p->xp + j, p->yp + j, p->zp});
        if (codeBefore.isNull() || p->pkode != codeBefore) {
            codeBefore = p->pkode;
            const QString code = baseKode(p->pkode);
            barrierCode = code == boundaryCode || code == breakCode;
        }
        if (!barrierCode) {
            inRun = false;
            continue;
        }
        if (!inRun)
            input.barriers.emplace_back();
        input.barriers.back().vertices.push_back({p->xp, p->yp, p->zp});
        input.barriers.back().gkods.push_back(p->gkod);
        inRun = !endsObject(p->gkod);
    }
    return input;
}

double defaultMaxSide()
{
    const punkttype *first = nullptr;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->selected || !definedPlane(*p))
            continue;
        if (first == nullptr) {
            first = p;
            continue;
        }
        return std::round(2.0 * std::hypot(p->xp - first->xp, p->yp - first->yp));
    }
    return 0.0;
}

namespace {

// Room is not laid out ahead for more than this share of the machine's
// memory.
std::size_t largestTinRoomAhead()
{
#ifdef __linux__
    const long pages = sysconf(_SC_PHYS_PAGES), pageBytes = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageBytes > 0)
        return std::size_t(pages) / 4 * std::size_t(pageBytes);
#endif
    return std::size_t(1) << 30;
}

// Laid out a slice at a time, so that a stop waits for one slice at most.
constexpr std::size_t tinRoomSlice = std::size_t(32) << 20;

}  // namespace

TinRoomAhead::TinRoomAhead(std::size_t points, std::size_t pointsPerTriangle)
    : m_workReady(m_workLaidOut.get_future().share()), m_recordsReady(m_recordsLaidOut.get_future().share()),
      m_numbersReady(m_numbersMade.get_future().share())
{
    // A plane triangulation of n points has fewer than 2n triangles.
    const std::size_t records = 2 * points * pointsPerTriangle * sizeof(punkttype);
    const std::size_t work = tinWorkBytes(points);
    if (points >= 3 && records + work <= largestTinRoomAhead()) {
        try {
            // The model is done with its work room before the first record
            // is written: where both are large, the work room is the front
            // of the records' room, which is then laid out alone.
            m_records = allocateRecordBlock(records);
            m_roomStart = m_records.memory;
            m_work = cutRecordBlock(m_records, work);
            m_workInRecordRoom = m_work.memory != nullptr;
            if (!m_workInRecordRoom)
                m_work = allocateRecordBlock(work);
            // Numbers made ahead are counted: those of a list that numbers
            // its points otherwise are made in turn, each from the one before.
            m_numberAfterLast = numberAfterLast();
            if (countsOn(m_numberAfterLast))
                m_numbers.emplace(2 * points * pointsPerTriangle);
            m_layingOut = platform::startBeside([this] { layOut(); });
            if (m_layingOut.valid())
                return;
            // No thread to lay it out: the command makes its room as it goes.
        } catch (const std::exception &) {
            // No room to spare: the command makes its own as it goes.
        }
    }
    for (RecordBlock *block : {&m_work, &m_records})
        if (block->memory != nullptr)
            freeRecordBlock(*block);
    m_work = m_records = RecordBlock{};
    m_roomStart = nullptr;
    m_workInRecordRoom = false;
    m_numbers.reset();
    m_workLaidOut.set_value();
    m_recordsLaidOut.set_value();
    m_numbersMade.set_value();
}

TinRoomAhead::~TinRoomAhead()
{
    m_stop = true;
    if (m_layingOut.valid())
        m_layingOut.wait();
    for (const RecordBlock &block : {m_work, m_records})
        if (block.memory != nullptr)
            freeRecordBlock(block);
}

void TinRoomAhead::layOut()
{
    const auto layOutBlock = [this](const RecordBlock &block, const std::atomic<bool> &taken) {
        auto *const first = static_cast<std::byte *>(block.memory);
        for (std::size_t at = 0; at < block.bytes && !m_stop && !taken; at += tinRoomSlice)
            layOutRecordMemoryHere(first + at, std::min(tinRoomSlice, block.bytes - at));
    };
    // Memory not laid out ahead is laid out as it is used: a failure here
    // costs time, nothing else. The model, once it starts, lays out the
    // rest of its room as it goes, while this thread goes on to the
    // records' room; the rest of that is laid out on every processor when
    // the records take it.
    try {
        layOutBlock(m_work, m_workTaken);
    } catch (const std::exception &) {
    }
    m_workLaidOut.set_value();
    try {
        layOutBlock(m_records, m_recordsTaken);
    } catch (const std::exception &) {
    }
    m_recordsLaidOut.set_value();
    try {
        if (m_numbers)
            m_numbers->makeAhead(m_stop);
    } catch (const std::exception &) {
    }
    m_numbersMade.set_value();
}

void TinRoomAhead::wait() { m_numbersReady.wait(); }

RecordBlock TinRoomAhead::takeWorkRoom()
{
    m_workTaken = true;
    m_workReady.wait();
    return std::exchange(m_work, RecordBlock{});
}

void TinRoomAhead::offerRecordRoom()
{
    m_recordsTaken = true;
    m_recordsReady.wait();
    const RecordBlock room = std::exchange(m_records, RecordBlock{});
    if (room.memory != nullptr)
        freeRecordBlock(room);  // a spare, of just the size the records ask for
}

const FollowingNumbers *TinRoomAhead::numbers()
{
    m_stop = true;
    m_numbersReady.wait();
    if (!m_numbers || numberAfterLast() != m_numberAfterLast)
        return nullptr;
    return &*m_numbers;
}

TinModel buildTinLayingOutRoom(const TinInput &input, const TinSettings &settings, std::size_t pointsPerTriangle,
                               platform::WorkProgress *progress, TinRoomAhead *ahead)
{
    const RecordBlock workRoom = ahead != nullptr ? ahead->takeWorkRoom() : RecordBlock{};
    std::atomic<bool> stop{false};
    const auto build = [&input, &settings, workRoom, &stop] {
        return buildTin(input.points, input.barriers, settings, workRoom, &stop);
    };
    std::future<TinModel> model = platform::startBeside(build);
    if (!model.valid()) {
        // No thread to build it beside this one: it is built first, while
        // the window waits, and the records' room is taken after it.
        std::packaged_task<TinModel()> here(build);
        model = here.get_future();
        if (progress)
            progress->runAside([&here] { here(); }, [&stop] { stop = true; });
        else
            here();
    }
    // The records' room is taken while the model is built, unless the model
    // works in its front: then once the model is done with it.
    const auto takeRecordRoom = [&] {
        if (ahead != nullptr)
            ahead->offerRecordRoom();
        reservePktRecords(2 * input.points.size() * pointsPerTriangle);
    };
    const bool workInRecordRoom = ahead != nullptr && ahead->workInRecordRoom();
    if (!workInRecordRoom)
        takeRecordRoom();
    // The window stays alive while the model is made; "Afbryd" meanwhile
    // tells the model to stop where it is, and shows in the progress
    // afterwards. A model stopped takes no room for records.
    if (progress)
        progress->runAside([&model] { model.wait(); }, [&stop] { stop = true; });
    model.wait();
    TinModel made = model.get();
    // "Afbryd" asked after the model last looked (it was done, or nearly,
    // when the window first heard of it) stops it all the same: the user
    // asked for no model, and what the window showed was the stop.
    if (stop && !made.stopped) {
        made = TinModel{};
        made.stopped = true;
    }
    if (workInRecordRoom && !made.stopped)
        takeRecordRoom();
    return made;
}

int writeTinTriangles(const TinModel &model, const QString &triangleCode, const QString &centroidCode,
                      platform::WorkProgress *progress, const FollowingNumbers *numbers)
{
    int group = 0;
    maxGroup(group);
    aktGrp = group + 1;
    getOprind(curOprind);
    // The codes of a triangle's points: its corners, its closing copy of
    // the first corner and the centroid after them.
    std::vector<QString> codes(centroidCode.isEmpty() ? 2 : 3);
    makeKode(codes[0], triangleCode, QStringLiteral("1"), QStringLiteral("0"));
    makeKode(codes[1], triangleCode, QStringLiteral("8"), QStringLiteral("0"));
    if (!centroidCode.isEmpty())
        makeKode(codes[2], centroidCode, QStringLiteral("0"), QStringLiteral("0"));
    const std::size_t perTriangle = centroidCode.isEmpty() ? 4 : 5;
    const std::size_t total = model.triangles.size() * perTriangle;
    if (total == 0)
        return 0;
    // The points are made side by side and filled on several threads, each
    // numbered after the one before it as one by one at the tail. With a
    // progress they are made in rounds of whole triangles, as many records
    // a round as every processor fills in one piece, the progress advanced
    // by the triangles written after each.
    PktAppender appender(total);
    const bool numbersGiven = numbers != nullptr && numbers->size() >= total;
    const std::optional<FollowingNumbers> madeHere =
        numbersGiven ? std::nullopt : std::optional<FollowingNumbers>(std::in_place, total);
    const FollowingNumbers &numbered = numbersGiven ? *numbers : *madeHere;
    const NewPoint made = activeNewPoint();
    const QString origin = curOprind;
    std::size_t round = total;
    if (progress) {
        const std::size_t pieces = platform::usableCpus();
        round = std::max<std::size_t>(1, pieces * recordsPerPiece / perTriangle) * perTriangle;
    }
    // The characters of the point numbers, in an arena of each thread's own
    // that lasts the whole writing: its blocks grow to megabytes laid out in
    // huge pages, instead of a small block of fresh memory every few
    // thousand numbers.
    std::mutex arenasMutex;
    std::vector<std::pair<std::thread::id, std::unique_ptr<TextArena>>> arenas;
    const auto threadArena = [&]() -> TextArena & {
        const std::lock_guard lock(arenasMutex);
        for (auto &[thread, arena] : arenas)
            if (thread == std::this_thread::get_id())
                return *arena;
        arenas.emplace_back(std::this_thread::get_id(), std::make_unique<TextArena>(TextArena::bulkBlockCharacters));
        return *arenas.back().second;
    };
    for (std::size_t from = 0; from < total; from += round) {
        const std::size_t count = std::min(round, total - from);
        appender.appendMany(count, codes, [&](std::size_t first, std::size_t n, PktAppender::Piece &piece) {
            // Texts of this thread's own, so that the threads do not count
            // references to one text in turn.
            TextArena &arena = threadArena();
            const auto own = [](const QString &text) {
                return text.isEmpty() ? text : QString(text.constData(), text.size());
            };
            const QString oprind = own(origin), corner = own(codes[0]), closing = own(codes[1]),
                          centroid = perTriangle == 5 ? own(codes[2]) : QString();
            // Each point's texts are moved into its record, and the next
            // point takes copies again: a text copied counts one reference
            // more, and a text given over none.
            NewPoint point = made;
            for (std::size_t k = from + first; k < from + first + n; ++k) {
                const auto &t = model.triangles[k / perTriangle];
                const std::size_t corner3 = k % perTriangle;
                point.pktnr = numbered.number(k, arena);
                point.oprind = oprind;
                if (corner3 < 4) {
                    const TinVertex &v = model.vertices[t[corner3 == 3 ? 0 : corner3]];
                    point.kode = corner3 == 3 ? closing : corner;
                    point.x = v.x;
                    point.y = v.y;
                    point.z = v.z;
                } else {
                    const TinVertex &a = model.vertices[t[0]];
                    const TinVertex &b = model.vertices[t[1]];
                    const TinVertex &c = model.vertices[t[2]];
                    point.kode = centroid;
                    point.x = (a.x + b.x + c.x) / 3.0;
                    point.y = (a.y + b.y + c.y) / 3.0;
                    point.z = (a.z + b.z + c.z) / 3.0;
                }
                piece.put(std::move(point));
            }
        });
        if (progress && !progress->advance(qint64((from + count) / perTriangle)))
            return static_cast<int>((from + count) / perTriangle);
    }
    return static_cast<int>(model.triangles.size());
}

qint64 mostTinTriangles(qint64 points) { return points >= 3 ? 2 * points - 5 : 0; }

QString tinSelectionRefusal(qint64 points, qint64 limit)
{
    const qint64 most = mostTinTriangles(points);
    if (most <= limit)
        return QString();
    return QStringLiteral("Dan trekanter: de %1 valgte punkter kan give op til %2 trekanter, men der kan højst dannes "
                          "%3 trekanter ad gangen, dvs. af højst %4 valgte punkter.")
        .arg(points)
        .arg(most)
        .arg(limit)
        .arg((limit + 5) / 2);
}

int triangulateSelection(QWidget *parent, qint64 mostTriangles)
{
    // Held to what one command may make, before anything is asked or laid
    // out: the points the model would take.
    qint64 selectedPoints = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        selectedPoints += p->selected && definedPlane(*p) ? 1 : 0;
    if (const QString refused = tinSelectionRefusal(selectedPoints, mostTriangles); !refused.isEmpty()) {
        err_win(refused);
        return 0;
    }
    TqelTrekantF dialog(parent);
    const QStringList codes = usedKoderList(false, false);
    for (QComboBox *box : {dialog.ComboBox1, dialog.ComboBox2}) {
        box->addItems(codes);
        box->setEditText(aktKode);
    }
    dialog.Edit4->setText(fmtReal9(defaultMaxSide()));
    // The memory the command works in is laid out while the dialog waits.
    TinRoomAhead room(std::size_t(std::max(numSel, 0)), dialog.CheckBox4->isChecked() ? 5 : 4);
    if (platform::runModal(dialog) != QDialog::Accepted)
        return 0;

    UndoStepScope step(QStringLiteral("Dan trekanter"));
    TinSettings settings;
    const std::optional<double> maxSide = dialog.maxSide();
    if (!maxSide)
        return 0;
    settings.maxSide = *maxSide;
    settings.useBarriers = dialog.CheckBox2->isChecked();
    settings.useBoundary = dialog.CheckBox3->isChecked();
    const QString boundaryCode = trimBlanks(dialog.ComboBox1->currentText());
    const QString breakCode = trimBlanks(dialog.ComboBox2->currentText());

    const TinInput input = collectTinInput(boundaryCode, breakCode, dialog.CheckBox1->isChecked());
    // The model is built with the window alive (stopped meanwhile, it is
    // dropped and nothing is touched); its triangles are then written with
    // the progress counting them, and stopped among them the document and
    // the active group are put back, with no undo step.
    platform::WorkProgress progress(QStringLiteral("Dan trekanter"), QStringLiteral("Beregner trekanter ..."), 0,
                                    parent);
    const TinModel model =
        buildTinLayingOutRoom(input, settings, dialog.CheckBox4->isChecked() ? 5 : 4, &progress, &room);
    if (progress.cancelled())
        return 0;
    if (model.vertices.size() < 3) {
        msgBox(QStringLiteral("Ikke nok punkter til triangulering"));
        return 0;
    }
    if (model.duplicates > 0)
        err_win(QStringLiteral("%1 lå under %2 fra et tidligere valgt punkt og er slået sammen med det.")
                    .arg(countText(qint64(model.duplicates), QStringLiteral("punkt"), QStringLiteral("punkter")))
                    .arg(tinDuplicateDistance));
    if (qint64(model.triangles.size()) > mostTriangles) {
        err_win(QStringLiteral("Dan trekanter: modellen har %1 trekanter, men der kan højst dannes %2 trekanter ad "
                               "gangen.")
                    .arg(qint64(model.triangles.size()))
                    .arg(mostTriangles));
        return 0;
    }
    if (model.triangles.empty()) {
        if (model.triangulated > 0 && !settings.useBoundary)
            err_win(QStringLiteral("Max. sidelængde er for lille..."), true);
        msgBox(QStringLiteral("0 trekanter"));
        return 0;
    }
    progress.setLabel(QStringLiteral("Danner trekanter ..."));
    progress.setTotal(qint64(model.triangles.size()));
    if (!progress.advance(0))
        return 0;
    DocumentRollback rollback;
    const int activeGroup = aktGrp;
    const QString activeOrigin = curOprind;
    int written = 0;
    try {
        written = writeTinTriangles(model, trimBlanks(dialog.Edit2->text()),
                                    dialog.CheckBox4->isChecked() ? trimBlanks(dialog.Edit1->text()) : QString(),
                                    &progress, room.numbers());
    } catch (...) {
        // Out of memory half-way: the rollback puts the document back as
        // it leaves, and the active group and origin go back with it.
        aktGrp = activeGroup;
        curOprind = activeOrigin;
        throw;
    }
    if (progress.cancelled() || !progress.finish()) {
        rollback.restore();
        aktGrp = activeGroup;
        curOprind = activeOrigin;
        return 0;
    }
    keepUndoStep();
    return written;
}
