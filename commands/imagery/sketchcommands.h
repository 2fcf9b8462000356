#pragma once
// The sketch commands: "Skitsér" (state 934, menu "Skitsér" > "Aktiv" and
// "Tegn" of the tool window "Skitsering"), which sprays with the airbrush
// (pictures/sketch.h) on the shown map while the left button is held, and
// "Gem" of the tool window, which saves the shown map with the sketch as a
// picture with a world file. GUI thread only.

class CommandContext;
class QWidget;

void registerSketchCommands(CommandContext &context);

// Sketch mode: the command "Skitsér". Not while "Størrelse" of the tool
// window holds a text it refuses, which is told instead; nor does a
// stroke start then (the size is read live, core/numberfieldwatch.h).
void startSketch(CommandContext &context);
// "Gem": asks for the picture file ("Gem Billede", proposed under the point
// file's name) and saves the shown map there with its world file; the
// sketch is no longer pending, also when the dialog is cancelled. The idle
// state follows a save.
void saveSketchAsked(CommandContext &context);
// "Farve": the colour table in pick mode ("Vælg farve"); a chosen colour
// becomes the airbrush's. True when one was chosen.
bool chooseAirbrushColour(QWidget *parent);
