#pragma once
// The register of the command states: every command state and sub-state
// number of the main window has its one name here, and nowhere else. A
// command state names one command family, the sub-state says which command
// of the family runs (commands that share their clicks share a state). A
// new command takes a number that is not yet here, gives it a name for what
// the state is, and registers its rows under that name; the command table
// (commands/commandtable.h) refuses a second row for a taken state and
// sub-state.
//
// Sub-states are grouped in a namespace after their state
// (`rectangleSub::zoomWindow` is state 1, sub-state 1). A state whose
// command has no sub-states runs with noSubState.

// The sub-state of a state whose command has no sub-states.
inline constexpr int noSubState = 0;
// In a row of the command table: every sub-state of the state that has no
// row of its own.
inline constexpr int anySubState = -1;

// --- States without a command -------------------------------------------------
inline constexpr int startupState = 999;         // while the main window is being created
inline constexpr int redrawPendingState = 9999;  // a modal edit changed data; the periodic timer redraws

// --- The idle state and the direct edits --------------------------------------
inline constexpr int idleState = 100;         // "Info": a click opens the point or text dialog
inline constexpr int deletePointState = 101;  // "&Slet Punkt/Tekst"
// The picks that move, copy, rotate, cut or attach to a picked point, text,
// object or the selection.
inline constexpr int editState = 102;
namespace editSub {
inline constexpr int movePointText = 1;  // "&Flyt Punkt/Tekst"
inline constexpr int moveSelected = 2;   // "Flyt valgte"
inline constexpr int copySelected = 3;   // "Kopier valgte"
inline constexpr int copyObject = 4;     // "Kopier objekt/tekst"
inline constexpr int moveObject = 5;     // "Flyt objekt"
inline constexpr int cutLine = 6;        // the cut line of "Split linie/flade"
inline constexpr int rotateObject = 7;   // "Rotér objekt"
inline constexpr int attachPhoto = 8;    // "Tilkn&yt foto"
}  // namespace editSub

// --- Rectangles, drags and drawing ---------------------------------------------
// Two corners of a rectangle; the sub-state says what the rectangle is for.
inline constexpr int rectangleState = 1;
namespace rectangleSub {
inline constexpr int zoomWindow = 1;      // "Zoom ind", "&Vindue", F6
inline constexpr int selectWindow = 2;    // "Vælg i vindue"
inline constexpr int printArea = 3;       // "&Udpeg" of the page set-up and "Print til Billede"
inline constexpr int pictureCutOut = 4;   // "Gem &udsnit" of the picture manager
inline constexpr int box = 5;             // "B&oks (2 pkt)"
inline constexpr int wmsArea = 6;         // "WMS opdatér område"
inline constexpr int gridFile = 7;        // "Dan Asc &grid-fil"
inline constexpr int terrainPicture = 8;  // "Dan 3D Terræn"
inline constexpr int wfsArea = 9;         // "WFS opdatér område"
inline constexpr int boxCoordinates = 11; // "Vis &Koordinater" > "&Boks"
inline constexpr int wcsArea = 12;        // "WCS opdatér område"
inline constexpr int importArea = 14;     // "Udpeg" of the GIS import window
inline constexpr int viewRotation = 15;   // "&Udpeg 2 punkter" of the view rotation
}  // namespace rectangleSub

// Drawing points, lines, splines, areas, circles, arcs and arrows
// ("&Punkt", "Linje", "Linjefølge", ...); runs with noSubState.
inline constexpr int drawState = 2;

// A drag on the map: panning, moving or placing the print area.
inline constexpr int dragState = 4;
namespace dragSub {
inline constexpr int pan = 1;             // "Panorér"
inline constexpr int movePrintArea = 3;   // "&Flyt" of the page set-up and "Print til Billede"
inline constexpr int placePrintArea = 4;  // "&Placér" of the page set-up
}  // namespace dragSub

// --- Picks of construction and placement commands and their windows ----------
// The shared state of picks whose meaning the sub-state gives.
inline constexpr int pickState = 12;
namespace pickSub {
inline constexpr int constructionPoint = 1;       // the construction-point window's point ("Fremskæring")
inline constexpr int coordinateGrid = 2;          // "Dan &net" ("Koordinat net")
inline constexpr int textFile = 3;                // "Indlæs tekst-fil"
inline constexpr int circleCentre = 4;            // "&Centrum" ("Cirkel centrum")
inline constexpr int mirrorSelection = 5;         // "Spejling af valgte"
inline constexpr int scaleSelection = 6;          // "Skalér valgte"
inline constexpr int circleRadius = 8;            // "Cirkel center/radius"
inline constexpr int profile = 9;                 // "Profil"
inline constexpr int twoPointArc = 10;            // "Cirkel 2 pkt,rad"
inline constexpr int commonPoints = 11;           // the common points of the transformation dialog
inline constexpr int picturePlacement = 12;       // two-pick placement of a picture
inline constexpr int crossProfile = 13;           // "Tvær-profil"
inline constexpr int northArrow = 14;             // the north arrow's "Placér" of the page set-up
inline constexpr int newPointCircleCrossing = 15; // the new-point window's "Cirkelskæring"
inline constexpr int newPointOrthogonal = 16;     // the new-point window's "Ortogonal konstruktion"
inline constexpr int newPointPolar = 17;          // the new-point window's "Polær konstruktion"
inline constexpr int circleLine = 18;             // "Skæring: linie/cirkel"
inline constexpr int pictureScale = 19;           // "Skalér billede"
inline constexpr int pictureMove = 20;            // "Flyt billede"
inline constexpr int scaleBar = 21;               // the scale bar's "Placér" of the page set-up
inline constexpr int squareGrid = 22;             // "&Kvadratnet"
inline constexpr int paste = 23;                  // "&Sæt ind" ("Kopier fra udklipsholder")
inline constexpr int legend = 25;                 // the legend's "Placér" of the page set-up
inline constexpr int solidBox = 26;               // "Kasse (3 pkt)"
inline constexpr int solidPyramid = 27;           // "Pyramide (3 pkt)"
inline constexpr int solidSphere = 28;            // "Kugle (4 pkt)"
inline constexpr int randomPoints = 29;           // "Tilfældige punkter i kasse (3 pkt)"
inline constexpr int polygonCodeField1 = 33;      // the polygon window's code fields 1 to 3
inline constexpr int polygonCodeField2 = 34;
inline constexpr int polygonCodeField3 = 35;
}  // namespace pickSub

// Lines picked for the construction-point and new-point windows.
inline constexpr int linePickState = 13;
namespace linePickSub {
inline constexpr int firstLine = 1;     // the construction-point window's "Udpeg 1. linie"
inline constexpr int secondLine = 2;    // its "Udpeg 2. linie"
inline constexpr int newPointLine = 3;  // the new-point window's "Udpeg linie"
}  // namespace linePickSub

// The four points and the new point of "Trilateration".
inline constexpr int trilaterationState = 14;
namespace trilaterationSub {
inline constexpr int firstPoint = 1;  // "Udpeg 1. punkt" .. "Udpeg 4. punkt"
inline constexpr int secondPoint = 2;
inline constexpr int thirdPoint = 3;
inline constexpr int fourthPoint = 4;
inline constexpr int newPoint = 5;    // "Udpeg nyt punkt"
}  // namespace trilaterationSub

// --- Measures ---------------------------------------------------------------
// Picks along a work line: a polygon, an area or a distance.
inline constexpr int measureState = 201;
namespace measureSub {
inline constexpr int selectInPolygon = 1;  // "Vælg i polygon"
inline constexpr int area = 2;             // "Arealberegning"
inline constexpr int distance = 3;         // "Afstandsberegning", Ctrl+F6
}  // namespace measureSub

// --- Picks of the selection, texts and placement ---------------------------------
inline constexpr int coordinateListState = 500;    // "Koordinat&liste" ("Koordinatliste (valgte)")
inline constexpr int rotateSelectionState = 501;   // "Roter valgte"
inline constexpr int projectSelectionState = 502;  // "Projekter valgte"
inline constexpr int vertexOnLineState = 503;      // "Nyt punkt på linie"
inline constexpr int coordinateTextState = 504;    // "&Tekster" of "&Koordinatnet" ("Koordinat tekst")
inline constexpr int placeFileState = 505;         // "Hent og &placér"
inline constexpr int legendSymbolsState = 506;     // "Signaturer"
inline constexpr int lineFaceState = 507;          // "Skæring linje/flade (3D)"
inline constexpr int lineLineState = 508;          // "Skæring linje/linje (3D)"
inline constexpr int pointFaceState = 509;         // "Proj. punkt/flade (3D)"
inline constexpr int lineFaceGroupState = 510;     // "Skæring linje/flade - Gruppe (3D)"
inline constexpr int distanceSelectState = 511;    // "Udvælg - Afstand (2D)" and "(3D)"
inline constexpr int alongLineState = 512;         // "Vælg punkter langs linjefølge"
inline constexpr int showCoordinatesState = 520;   // "Vis koordinater (Punkt)"

inline constexpr int textAttributeState = 601;  // the attributes of a picked text
namespace textAttributeSub {
inline constexpr int setFromSettings = 1;  // "Ret atributter for tekst"
inline constexpr int takeFromText = 2;     // "Sæt atributter ud fra tekst"
}  // namespace textAttributeSub
inline constexpr int placeTextState = 602;  // "Ny tekst" placed with the mouse
namespace placeTextSub {
inline constexpr int place = 1;  // the new-text window's "&Placér"
}  // namespace placeTextSub
inline constexpr int placeResultState = 603;  // "Pa&rametrisk objekt" placed with the mouse
namespace placeResultSub {
inline constexpr int place = 1;  // "&Placér" of its dialog
}  // namespace placeResultSub

inline constexpr int selectPointState = 778;    // "Vælg punkt" of the selection window
inline constexpr int deselectPointState = 779;  // "Fravælg punkt" of the selection window

// --- One- and two-pick commands ---------------------------------------------------
inline constexpr int reverseLineState = 900;        // "Vend liniefølge"
inline constexpr int selectObjectState = 901;       // "Vælg objekt"
inline constexpr int objectMeasureState = 902;      // the area or length of a picked object
namespace objectMeasureSub {
inline constexpr int area = 1;    // "Areal (&flade)" ("Arealberegning (flade)")
inline constexpr int length = 2;  // "&Længde (linie)" ("Længdeberegning (linie)")
}  // namespace objectMeasureSub
inline constexpr int centreLineState = 903;         // "Center linie"
inline constexpr int stationState = 904;            // "Stationér linie"
inline constexpr int circleCrossingsState = 905;    // "Skæring: cirkel/cirkel 2"
inline constexpr int pickCodeState = 907;           // "Vælg ny objektkode"
inline constexpr int splitAtVertexState = 910;      // "Split liniefølge"
inline constexpr int midpointState = 911;           // "Midtpunkt"
inline constexpr int divideAreaState = 913;         // "Opdel areal"
inline constexpr int centroidState = 914;           // "Placér centroide i flade"
inline constexpr int tangentState = 915;            // "Tangent: 2 cirkler"
inline constexpr int givenPolygonState = 916;       // "Udvælg i polygon (given)"
inline constexpr int activeGroupState = 917;        // "Aktiv gruppe (fra punkt)"
inline constexpr int pictureChooseState = 925;      // "Udpeg billede"
inline constexpr int parallelCopyState = 926;       // "Kopiér parallel"
inline constexpr int imageMapState = 927;           // "Gem imagemap"
// Line strings picked and joined into one object when the command ends.
inline constexpr int constructFromStringsState = 928;
namespace constructFromStringsSub {
inline constexpr int area = 1;        // "Konstruér flade"
inline constexpr int lineString = 2;  // "Konstruér liniefølge"
inline constexpr int areaGroup = 3;   // "Konstruér huller/gruppe af flader"
}  // namespace constructFromStringsSub
inline constexpr int dissolveGroupState = 929;      // "Opløs huller/grupper"
inline constexpr int deleteObjectState = 930;       // "Slet objekt"
inline constexpr int rasterToVectorState = 931;     // "Til vektor"
inline constexpr int polygonOperationsState = 932;  // "Polygon operationer"
inline constexpr int zoomOutState = 933;            // "Zoom ud"
inline constexpr int sketchState = 934;             // "Skitsér"
inline constexpr int textureState = 935;            // "Gem Tekstur kodetabel"
inline constexpr int splitObjectState = 936;        // "Split linie/flade"
inline constexpr int newCodeState = 940;            // "Ny objektkode"
inline constexpr int strokeObjectState = 941;       // "Stroke objekt"
// A box placed by one pick.
inline constexpr int boxPlaceState = 942;
namespace boxPlaceSub {
inline constexpr int bySize = 0;  // "Bo&ks (b,h)" ("Placér boks")
inline constexpr int solid = 1;   // "Kasse" ("Placér kasse")
}  // namespace boxPlaceSub
inline constexpr int pyramidState = 943;            // "Placér pyramide"
inline constexpr int extrudeObjectState = 944;      // "3D objekt"
inline constexpr int sphereState = 945;             // "Placér kugle"
inline constexpr int spiralState = 946;             // "Placér spiral"
inline constexpr int curveTextState = 947;          // "Tekst på kurve"
inline constexpr int showObjectState = 948;         // "Vis objekt"
inline constexpr int rotate3DState = 949;           // "Rotér 3D"
inline constexpr int revolutionState = 950;         // "Omdrejnings-objekt 3D"
inline constexpr int triangulateState = 951;        // "Trianguler objekt"
inline constexpr int cylinderState = 952;           // "Cylinder 3D"
inline constexpr int newGroupState = 953;           // "Ny gruppe for objekt"
inline constexpr int planeCutState = 977;           // "Skær flade/trekanter"
inline constexpr int textToVectorState = 1001;      // "Tekst til vektor"
inline constexpr int wmsInfoState = 1002;           // "WMS Info"
inline constexpr int showHeightState = 1005;        // "Vis kote"
inline constexpr int pickHeightState = 1006;        // "Peg i kort" of the height window
