#pragma once
// A command context without a main window, for tests of a window or a
// command routine alone: each step of the frame, the map view and the
// window chrome is counted or kept, and does nothing else. The table is a
// table of its own; no overlay, no rectangle pick; the map 800 by 600.

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/rubberband.h"
#include "commandfacets/memoryshortage.h"
#include "render/redrawsettings.h"

#include <QMap>
#include <QPair>
#include <QVector>

class RecordingContext : public CommandContext {
public:
    struct Marker {
        QString hint;
        double x = 0.0;
        double y = 0.0;
    };

    // --- what the steps were asked --------------------------------------------
    QVector<QPair<int, int>> starts;     // startCommand, in order
    QVector<QPair<int, int>> states;     // setState, in order
    QStringList picks;                   // startPick, in order (its prompt goes to prompts)
    int ends = 0;                        // endCommand
    int idleRedraws = 0;                 // redrawWhenIdle
    int undoSteps = 0;                   // openUndoStep
    bool drawingOpen = false;            // checkDrawing answers this
    int redraws = 0;                     // redrawMap
    QMap<int, Marker> markers;           // shown markers k (showMarker)
    bool pointMarkerShown = false;       // showPointMarker / hidePointMarker
    QString pointMarkerHint;
    QStringList statuses;                // showStatus, in order
    QStringList prompts;                 // prompt, in order
    QStringList messages;                // showMessage, in order
    QStringList menuRuns;                // runMenuItem, in order
    QStringList memoryRuns;              // runWithinMemory, by command name, in order
    QStringList codes;                   // codeBoxCodes answers these
    int codeBoxUpdates = 0;              // updateCodeBox and showActiveCode
    int activeCodeShown = 0;             // showActiveCode
    QVector<bool> busy;                  // setDocumentBusy, in order
    QVector<bool> timerHeld;             // holdPeriodicTimer, in order
    QMap<QString, bool> menuChecks;      // setMenuChecked
    bool webMapCommands = true;          // enableWebMapCommands
    bool selectionShown = false;         // setShowSelection
    QWidget *parent = nullptr;           // dialogParent answers this
    QSize size{800, 600};                // mapSize / setMapSize
    QVector<int> wmsFits;                // fitMapToWmsService, in order
    int resultFileOns = 0;               // resultFileOn
    QPoint pointer;                      // pointerPixel / setPointerPixel
    RubberBand band;                     // rubberBand
    QVector<QPoint> panOffsets;          // setPanOffset, in order

    // --- The frame's steps -------------------------------------------------------
    CommandTable &commandTable() override { return m_table; }
    bool startCommand(int state, int subState) override
    {
        starts.append({state, subState});
        return true;
    }
    void setState(int state, int subState) override { states.append({state, subState}); }
    void startPick(const QString &pick, const QString &text) override
    {
        picks.append(pick);
        if (!text.isEmpty())
            prompts.append(text);
    }
    void endCommand() override { ++ends; }
    void redrawWhenIdle() override { ++idleRedraws; }
    void openUndoStep() override { ++undoSteps; }
    bool checkDrawing() override { return drawingOpen; }
    void connectMenuItem(const QString &, std::function<void()>) override {}
    void runMenuItem(const QString &item) override { menuRuns.append(item); }
    void connectToolButton(const QString &, std::function<bool()>) override {}
    bool runWithinMemory(const QString &command, const std::function<void()> &run) override
    {
        memoryRuns.append(command);
        return runCommandWithinMemory(command, run);
    }
    void showViewToolDown(const QString &) override {}
    void markStoredView(int) override {}

    // --- The map -------------------------------------------------------------------
    void redrawMap() override { ++redraws; }
    void showSelectionMarksOnce() override {}
    MapFigures *overlay() override { return nullptr; }
    void movePointer(QPoint) override {}
    QPoint pointerPixel() override { return pointer; }
    void setPointerPixel(QPoint pixel) override { pointer = pixel; }
    RubberBand &rubberBand() override { return band; }
    void setPanOffset(QPoint offset) override { panOffsets.append(offset); }
    void setMapPopup(MapPopup) override {}
    bool popupMapMenu(QPoint) override { return false; }
    QImage mapPicture() override { return QImage(); }
    QSize mapSize() override { return size; }
    QImage redrawnMap() override { return QImage(); }
    RedrawSettings redrawSettings() override { return RedrawSettings(); }
    void setHoverAllowed(bool) override {}
    void hideHoverLabel() override {}
    void setMapSize(QSize newSize) override { size = newSize; }
    void resetPanOffset() override {}
    QPoint mapPixelOnScreen(QPoint pixel) override { return pixel; }
    bool showsSelection() override { return selectionShown; }
    void setShowSelection(bool on) override { selectionShown = on; }
    void showPictureFrame(bool) override {}
    void setMapBusy(bool) override {}
    void fitMapToWmsService(int index) override { wmsFits.append(index); }
    std::shared_ptr<RectanglePick> newRectanglePick() override { return nullptr; }
    void showPointMarker(QPoint, const QString &hint) override
    {
        pointMarkerShown = true;
        pointMarkerHint = hint;
    }
    void hidePointMarker() override { pointMarkerShown = false; }
    void showMarker(int k, const QString &hint, double x, double y) override { markers[k] = {hint, x, y}; }
    void hideMarker(int k) override { markers.remove(k); }

    // --- The window --------------------------------------------------------------------
    QWidget *dialogParent() override { return parent; }
    void centreOnWindow(QWidget &) override {}
    void showStatus(const QString &text) override { statuses.append(text); }
    void prompt(const QString &text) override { prompts.append(text); }
    void showMessage(const QString &text) override { messages.append(text); }
    void updateCaption() override {}
    void resultFileOn() override { ++resultFileOns; }
    QStringList codeBoxCodes() override { return codes; }
    void updateCodeBox() override { ++codeBoxUpdates; }
    void showActiveCode() override
    {
        ++codeBoxUpdates;
        ++activeCodeShown;
    }
    void showActiveRotation() override {}
    void showActiveHeight() override {}
    void holdPeriodicTimer(bool hold) override { timerHeld.append(hold); }
    void setDocumentBusy(bool on) override { busy.append(on); }
    void updateChecks() override {}
    void setMenuChecked(const QString &item, bool on) override { menuChecks[item] = on; }
    void enableWebMapCommands(bool enabled) override { webMapCommands = enabled; }
    bool webMapCommandsEnabled() override { return webMapCommands; }

private:
    CommandTable m_table;
};
