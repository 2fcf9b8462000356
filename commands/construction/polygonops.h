#pragma once
// "&Polygon operationer" of "&Konstruktion" (commands/construction/polygonops.cpp):
//
//   "Valg ved &Udpeg"  the operation chosen in "Polygon-operationer"
//                      (TPolyOprF), then state 932: a line or area and an
//                      area picked give the operation's result with the
//                      active code, one undo step each; the command waits
//                      for the next pair until Esc, "&Afbryd" or another
//                      command.
//   "Valg ved &Koder"  the window "Polygon operationer" (TPolygonFrm1);
//                      its "Udpeg punkt" buttons put the map into state 12,
//                      sub-state 33, 34 or 35, where a picked point's code
//                      fills the matching code field.
//   "&Buffer"          the window "Buffer" (TBufferFrm1).

class CommandContext;

void registerPolygonOperations(CommandContext &context);
