// The main menu bar of Tyxmain, in the text form that parseMenuDefs reads:
//   caption | object name | shortcut | hint | flags
// Empty names are made from the caption. Recent files are added at the end
// of "&Filer" by the recent-file list.

#include "mainwindow/mainmenus.h"

namespace {

// Fields are told apart by position, so an empty one still needs its bar: "&Linjer/flader |
// Linjerflader1 | | | check" leaves shortcut and hint empty to reach the flags. Two blanks of
// indentation make one level, and a row becomes a submenu merely because the next row is deeper:
// "Resultat&fil" has two blanks and "&Aktiv" below it four, so "Resultat&fil" opens a menu. Moving
// or re-indenting a row can therefore change what its neighbours are. A caption may not hold a
// bar, and no row may hold a closing parenthesis directly followed by a double quote, which would
// end the literal.
const char *const mainMenuText = R"(&Filer | Filer1
  &Ny | New1 | Ctrl+N
  Å&bn... | Open1 | Ctrl+O
  &Gem | Save1 | Ctrl+S
  Ge&m som... | SaveAs1
  -
  Print - &Sideopsætning | Print1 | Ctrl+P
  Print til Bill&ede | PrinttilBillede1 | | Udskriv til billede i valgt størrelse
  Gem som Bi&llede | GemsomBillede1 | | Gem kort-vindue som billede
  HPGL-P&lot | HPGLPlot1 | | | hidden
  Gem grid-&fil | Gemgridfil1
  Resultat&fil | Resultatfil1
    &Aktiv | bn1 | | Aktivér resultatfil (log) til beregning-dokumentation | check
    &Gem som | Luk1 | | Gem resultatfil
    &Redigér-Vis | Redigr3 | | Redigér resultatfil
  -
  Hove&doplysninger | Hovedoplysninger1 | | Qel Hovedoplysninger
  &Indstillinger - Tyx | Object1
  Indstillin&ger - Qel | OpstningQel1 | | Qel Parameter Opstilling
  &Projekt genvej | Projektgenvej1 | | Opret genvej til projekt
  -
  &Afslut | Exit1
&Editér | Editr1
  &Undo | Undo1 | Ctrl+Z
  &Fortryd slet | Undo2 | | Gendan slettede data | hidden
  -
  &Kopiér | Copy1 | Ctrl+C
  &Sæt ind | Paste1 | Ctrl+V
  Kopier valgte | Kopiervalgte1
  -
  &Hent... | Hent1 | | Indlæs data (tilføj)
  Hent og &placér | Hentogplacr1
  -
  Tekst &Editor | TekstEditor1
&Vis | Vis1
  &Linjer/flader | Linjerflader1 | | | check
  &Fladeudfyldning | Fladeudfyldning1 | | | check
  L&injetyper | Linjetyper1 | | | check
  Linjebre&dder | Linjebredder1 | | Vis liniebredder | check
  Linje &kantudjævning | Linjekantudjvning1 | | | check
  Spli&ne | Spline2 | | Vis spline-kurver (eller rette linier) | check
  S&ymboler | Symboler1 | | | check
  &Tekster | Tekster1 | | | check
  &Billeder | Billeder1 | | Sluk/tænd billeder | check
  Far&ver | Farver1 | | | check
  Punktmarkerin&g | Punktmarkering1 | | | check
  Punktf&arver | Punktfarver1 | | | check
  Vis afh. af s&kala | Visafhafskala1 | | | check
  F&remhæv valgte | Fremhvvalgte1 | | | check
  Punktnr &auto | Punktnrauto1 | | Vis punktnr for data under cursor | check
  &Punkt Tekster | PunktTekster1
  Undo til/fra | Undotilfra1 | | | check
  -
  &Sluk / tænd | Sluktnd1 | | Sluk/tænd data udfra koder
    &Sluk kode | Slukkode1
    &Tænd kode | Tndkode1
    -
    Sluk &alle | Slukalle1
    Tænd a&lle | Tndalle1
    -
    Sluk &filter | Slukfilter1
    Tænd filte&r | Tndfilter1
    Sluk koder - &Grp. 1 | SlukkoderGrp11
    Tænd koder - Grp. &1 | TndkoderGrp11
    Sluk koder - Gr&p. 2 | SlukkoderGrp21
    Tænd koder - Grp. &2 | TndkoderGrp21
    -
    Redigér filter | Redigrfilter1
  &Menuer | Menuer1
    &Målefunktioner | Mlefunktioner2 | | | check
    &Tegn | egn1 | | | check
    &Redigér | Redigr2 | | | check
    Redigér &objekt | Redigrobjekt1 | | | check
    &Udvælg | Udvlg2 | | | check
    &Panorér valgte | Panorrvalgte1 | | | check
    &3D | N3D3 | | | check
    &Skitsering | Skitsering1 | | | check
    &Konstruktion | Konstruktion2 | | | check
    &Web | Web1 | | | check
    &Navigér | Nav1 | | | check
    -
    Arrangér &menu'er | Resetmenuer1
  -
  Vis &Koordinater | VisKoordinater2
    &Boks | VisKoordinater1
    &Punkt | Punkt2
&Zoom | Zoom1
  Zoom &ind | Zoomind1 | F6
  Zoom &ud | Zoomud1
  &Vindue | Vindue1
  &Tilpas | Tilpas1
  Tilpas v&algte | Tilpasvalgte1
  Vindue &Center | VindueCenter1
  Zoom &skala | Zoomskala1
  -
  &Udsnit | Udsnit1
    &1 | Udsnit11 | Ctrl+1 | | radio=udsnit tag=1
    &2 | Udsnit21 | Ctrl+2 | | radio=udsnit tag=2
    &3 | Udsnit31 | Ctrl+3 | | radio=udsnit tag=3
    &4 | Udsnit41 | Ctrl+4 | | radio=udsnit tag=4
  &Mini Vinduer | MiniVinduer1 | | | check
  &Rotation (Vindue) | RotationVindue1
    &Indtast vinkel | Rotationudsnit1
    &Udpeg 2 punkter | Udpeg2punkter1
  Vindue &Størrelse | VindueStrrelse1
  -
  &Opdatér | Opdatr1
&Skærm | Skrm1
  Panorér &valgte | Panorrvalgte2
    &Første | N1valgte1 | Ctrl+F1
    &Næste | Nste1 | Ctrl+F2
    F&orrige | Sidste1 | Ctrl+F3
    &Sidste | Sidstevalgte1
  Zoom vindue | Zoomvindue1
  -
  &Net menu | Netmenu1
    &Vis net | Visnet1 | | | check
    &Net-linjer | Netlinjer1 | | | check
    &Tal | Tal1 | | | check
    &Snap til net | Snaptilnet1 | | | check
    -
    0.01 | N0011 | | | radio=net tag=1
    0.1 | N011 | | | radio=net tag=2
    1 | N11 | | | radio=net tag=3
    10 | N101 | | | radio=net tag=4
    100 | N1001 | | | radio=net tag=5
    500 | N5001 | | | radio=net tag=6
    1000 | N10001 | | | radio=net tag=7
    5000 | N50001 | | | radio=net tag=8
    10000 | N100001 | | | radio=net tag=9
    50000 | N500001 | | | radio=net tag=10
  &Punktstørrelse | Punktstrrelse1
    &1 | Punktstrrelse11 | | | radio=punkt tag=1
    &2 | Punktstrrelse21 | | | radio=punkt tag=2
    &3 | Punktstrrelse31 | | | radio=punkt tag=3
    &4 | Punktstrrelse41 | | | radio=punkt tag=4
    &5 | Punktstrrelse51 | | | radio=punkt tag=5
    &6 | Punktstrrelse61 | | | radio=punkt tag=6
  &LinjeBredde | LinjeBredde1
    &1 | LinjeBredde11 | | | radio=bredde tag=1
    &2 | LinjeBredde21 | | | radio=bredde tag=2
    &3 | LinjeBredde31 | | | radio=bredde tag=3
    &4 | LinjeBredde41 | | | radio=bredde tag=4
    &5 | LinjeBredde51 | | | radio=bredde tag=5
    &6 | LinjeBredde61 | | | radio=bredde tag=6
  Fladeudfyldnin&g | Fladeudfyldning2
    &Solid | Solid1 | | | radio=fyld tag=1
    &Diagonalkryds | Diagonalkryds1 | | | radio=fyld tag=2
    &Kryds | Kryds1 | | | radio=fyld tag=3
    Dia&gonal | Diagonal1 | | | radio=fyld tag=4
    &100 % Gennemsigtig | N100Gennemsigtig1 | | | radio=fyld tag=5
    &75% Gennemsigtig | N75Gennemsigtig1 | | | radio=fyld tag=6
    &50% Gennemsigtig | N50Gennemsigtig1 | | | radio=fyld tag=7
    &25% Gennemsigtig | N25Gennemsigtig1 | | | radio=fyld tag=8
    &Ingen udfyldning | Ingenudfyldning1 | | | radio=fyld tag=9
    -
    &Polygon-kant | Polygonkant1 | | | check
  &Farver - Cursor | Baggrund1
  -
  &Info | Info2
&Rediger | Rediger1
  &Info | Info1 | Ctrl+I
  -
  &Nyt punkt | Nytpunkt1
  &Slet Punkt/Tekst | SletPunktTekst1
  &Flyt Punkt/Tekst | FlytPunktTekst1
  -
  Ob&jekt | Objekt2
    &Kopier objekt | KopierPunktTekst1
    &Flyt objekt | FlytObjekt1
    &Rotér objekt | Rotrobjekt1
    &Slet objekt | Sletobjekt1
    &Ny objektkode | Nyobjektkode1
    Ny &gruppe | Nygruppe1
    S&troke objekt | Stroke1
    Stroke 3D | Stroke3D1 | | | tag=1
    Tr&iangulér | Triangulr1
    3&D | N3D1
    &Vis | Vis3
  &Kopiér parallel | Kopirparallel1
  &Vend linjefølge | Vendlinieflge1
  Indtast Linjef&ølge | IndtastLinieflge1
  Spli&t linjefølge | Split2
  Split linje/fl&ade | Splitflade1
  Til Vektor | TilVektor2
  -
  Find &punkt | Findpunkt1 | Ctrl+F
  Find &næste | Findnste1 | F3
  Find Inf&o | FindInfo1
  Find næst&e Info | FindnsteInfo1
  In&dsæt Info | IndstInfo1 | | | hidden
&Udvælg | Udvlg1
  &Vis | Vis2 | Ctrl+Ins | Vis valgte punkter fremhævet | check
  Vælg &alle | Vlgalle1 | Ctrl+A
  &Fravælg alle | Fravlgalle1 | Ctrl+B
  &Invertér valg | Invertrvalg1
  -
  Vælg i vin&due | Vlgivindue1
  Vælg i vindue (s&kærm) | Vlgivindueskrm1
  Vælg i &polygon | Vlgipolygon1
  Vælg i polygon (give&n) | Vlgipolygongiven1
  Vælg langs &linje (given) | Vlglangslinjegiven1
  Vælg &speciel | Vlgspeciel1
    &Objekt | Vlgobjekt1 | Ctrl+U
    &Gruppe | Gruppe1
    &Kote-interval | Koteinterval1
    &Dobbeltpkt. | Dobbeltpkt1
    Omfangs&polygon | Omfangspolygon1
    Afstand (2D) | Afstand2D1
    Afstand (3D) | Afstand3D1
    -
    &Punktkode | Punktkode1
    Punktkode (inkl. &geom.) | Punktkodeinklgeom1
    Op&rindelse | Oprindelse4
    &Startpunkt | Startpunkt1
    Quadblok | Quadblok1
  -
  Ge&m valgte | Gemvalgte1
V&algte | Valgte1
  &Redigér | Redigr4
    &Kopiér  | Kopir1
    &Flyt | Flyt2
    &Rotér | Rotr1
    &Slet | Slet4 | Ctrl+Del
    -
    &Transformér (2D/3D) | Transformr1 | | Transformér valgte data i 2D eller 3D
    Rotér &3D | Rotr3D1
    Spe&jling | Spejling1
    Ska&lering | Skalering1
    &Matrix | Matrix1
    &2D --> 3D | N2D3D1
    -
    Skift &objektkode | Skiftobjektkode1
    Skift kote (&Z) | SkiftkoteZ1
    Skift opr&indelse | Skiftoprindelse1
    -
    Konv. til &punkter | Skifttegnekode1
    R&enummerér | Omnummerr1
  &Grafik | Grafik1
    &Cirkel om valgte | Cirkelomvalgte1
    &Firkant om valgte | Firkantomvalgte1
    &Kryds i valgte | Krydsivalgte1
    &Punkt i valgte | Punktivalgte1
    &Midtpunkt (linjer) | Midtpunktlinjer1
    Valgte til &linjefølge | Valgtetillinieflge1
    Skra&vér flade | Skravr1
  &Diverse | Diverse2
    Dan fl&ader | Danflader1
    Dan fla&der/Centroider (fra linjer) | Danfladerfralinier1
    Dan &linjefølger (fra flader) | Danlinieflger1
    -
    Spl&it | Split1
    S&nap | Snap1
    &Stroke | Stroke2
    Ud&fyld | Udfyld1
    Proj. &valgte på linje | Projvalgte1
    -
    &Vend linier | Vendlinie1 | | | hidden
    Luk &huller | Lukhuller1 | | | hidden
    &Udtynd | Udtynd1
    Dan &retningspunkt | Danretningspunkt1
    Rotér punkt ud fra retningspunkt | Rotrpunktudfraretningspunkt1
    Vend &flader | VendFlader1
    Punktfarve | Punktfarve1
    Tilføj turn/pitch | ilfjturnpitch1
  &Tekster | Tekster2
    Punkt&nummer | Punktnummer1
    &Punktkode | Punktkode2
    &Kote | Kote1
    &Oprindelse | Oprindelse2
    In&fo-tekst | Infotekst1
    -
    Ny &størrelse | Nystrrelse1
    Ny &drejning | Nydrejning1
    Ny &justifikation | Nyjustifikation1
    -
    &Tekst til punktnr | Teksttilpunktnr1
    Tekst til kot&e | Teksttilkote1
    -
    Tekst på linier | Lngdeplinier1
    Koordinat&liste | Koordinatliste1
    &Gem Liste | GemListe1
    -
    Spl&it | Split3
  &Info | Info3
    &Indsæt | Indst1
    &Slet | SletInfo1
    Indsæt &Punktnr. | IndstPunktnr1
  -
  Tilføj til gr&uppe | Dangruppe1
  &Fjern fra gruppe | Fjernfragruppe1
  Flyt &øverst | Flytverst1
  V&is | Vis4
  -
  &Vis 3D-model | Vis3D1
  Vis i Google &Earth | VisiGoogleEarth1
Te&gn | egn2
  &Punkt | Punkt1 | Alt+P | Tegn punkter (kode 0)
  Punkt (&roteret) | Punktroteret1
  &Linje | Linie1 | | Tegn linie (kode 1-9)
  Linjeføl&ge | Linieflge1 | | Tegn liniefølge (kode 1-1-1-...-9)
  Linjefølge (op&delt) | Linieflgedelt1 | | Tegn liniefølge (kode 1-9-1-9-1-9..)
  &Spline | Spline1 | | Tegn spline-kurve (kode 2-2-2-...-9)
  &Flade | Flade1 | | Tegn flade (kode 1-1-1-...-8)
  &Cirkel | Cirkel1 | | Tegn cirkel (kode 3-3-8)
  &Bue | Bue1 | | Tegn cirkel-bue (kode 3-3-9)
  B&oks (2 pkt) | Boks1
  Bo&ks (b,h) | Boksbh1
  P&il | Pil1 | | Tegn pil
  -
  &3D - Basis-objekter | N3DBasisobjekter1
    &Kasse (b,l,h) | Kasse1
    &Pyramide (b,l,h) | Pyramide1
    &Cylinder | Orto3D1
    K&ugle (r) | Kugle1
    &Spiral | Spiral1
    K&asse (3 pkt) | Kasse3pkt1 | | Tegn kasse (udpeg 2 punkt på base samt højde)
    P&yramide (3 pkt) | Pyramide3pkt1 | | Tegn tetraeder (udpeg 2 punkt på base samt højde)
    Ku&gle (4 pkt) | Kugle4pkt1 | | Tegn kugle (udpeg 4 punkter på overflade)
    &Tilfældige punkter | Tilfldigepunkter1 | | Dan tilfældige punkter i kasse (angiv antal)
  3D - Speci&al-objekter | N3DSpecialobjekter1
    &Omfangs-objekt | Omfangsobjekt1 | | Dan omfangs-objekt udfra valgte punkter
    Omdrejnings-objekt | Omdrejningsobjekt1
    Pa&rametrisk objekt | Parametriskobjekt1
&Tekst | Tekst1
  &Ny tekst | Nytekst1
  &Ret tekst | Rettekst1
  -
  &Tekst attrib. | Tekstattrib1
  Ret &attrib. | Stattrib1
  Sæt attri&b. | Retattrib1
  -
  &Find tekst | Findtekst1
  &Indlæs tekst-fil | Indlstekstfil1
  S&plit | Tilvektor1
  &Kurve-tekst | Kurvetekst1
  -
  Fr&emhæv | Fremhv1 | | Vis kanter på tekster | check
&Konstruktion | Konstruktion1
  &Skæringer | Skringer1
    &Linje/Linje | LinieLinie1
    Linje, &forlæng 1 | Linieforlng11
    Linje, f&orlæng 2 | Linieforlng21
    Cirk./Cirk. &1 | CirkCirk11
    Cirk./Cirk. &2 | CirkCirk21
    &Cirkel/Linje | CirkelLinie1
    F&remskæring | Fremskring1
    &Hjørneskæring | Hjrneskring1
      &Cirkelbue | Cirkelbue2
      &Linje | Linie2
    &3D skæringer | N3Dskringer1
      Linje/&flade (3D) | Linjeflade1
      Linje/flade - &Gruppe (3D) | LinjefladeGruppe3D1
      &Linje/linje (3D) | LinjeLinje3D1
      &Proj. punkt/flade (3D) | Projlinjeflade3D1
      Flade/&trekanter (3D) | Skrtrekanter1
      T&rilateration | Trilateration1
  &Cirkel/bue | Cirkelbue1
    &Centrum | Centrum1
    &Radius | Radius1
    &2 pkt+radius | N2pktradius1
    &Tangent - 2 Cirkler | Tangent2Cirkler1
  &Diverse | Diverse1
    &Ortogonal | Ortogonal2
    &Polær | Polr1
    -
    &Centerlinie | Centerlinie1
    &Midtpunkt | Midtpunkt1
    &Stationér objekt | Stationrobjekt1
    Op&del flade | Opdelflade1
    Centro&ide | Centroide1
    &Linje tilpasning | Linjetilpasning1
    -
    &Konstr. flade | Konstrflade1
    Konstr. linjeføl&ge | Konstrlinjeflge1
    Konstr. flade-gruppe | Konstrfladegruppe1
    Opløs flade-gruppe | Oplsfladegruppe1
    Simplificér | Simplificr1
  P&rofiler | Profiler1
    &Profil (punkter) | Profil1
    Profil (&Objekt) | ProfilObjekt1
    Profil (interpolering) | Tvrprofil1
  &Koordinatnet | Koordinatnet1
    Dan &net | Dannet1
    &Tekster | Tekster3
    &Kvadratnet | Kvadratnet1
  &Polygon operationer | Polygonoperationer1
    Valg ved &Udpeg | ValgvedUdpeg1
    Valg ved &Koder | ValgvedKoder1
    &Buffer | Buffer1
  Konvertér til Punkter/flader | KonvertrtilPunkterflader1
    Punkter | Punkter1
    Flader | Flader1
  -
  &Auto beregn | Autoberegn1
&Målefunktioner | Mlefunktioner1
  &Afstand | Afstand1 | Ctrl+F6
  Areal (&punkter) | Arealpunkter1
  Areal (&flade) | Arealflade1
  Areal (auto) | Arealauto1
  &Længde (linje) | Lngdelinje1
  &Vinkel 2 linier | Vinkel2linier1
K&oder | Koder1
  &Aktiv objektkode | Aktivobjektkode1 | | Indtast aktiv objekt-kode
  &Vælg ved udpeg | Vlg1 | | Vælg aktiv objekt-kode ved udpegning af punkt
  &Symbologi | N65 | | Ret symbologi for aktiv kode
  Signa&turer | Signatur1 | | Dan signatur-forklaring
  -
  Kodetabe&l | Listkodetabel1
  Koder i &data | Listkoderidata1
  -
  K&onvertér koder | Konvertrkoder1 | | Konvertér koder ud fra liste
  &Indsæt Info | IndstInfo3 | | Indsæt info-tekster for koder
  -
  &Kodesystem | Kodesystem1 | | Vælg kodesystem type
  Skriftt&ype | Skrifttype1 | | Vælg standard skrift-type
  Symbol&font | Symbolfont1 | | Standard symbol skrifttype
&Par | Par1
  Snap &punkt | Snappunkt1 | Ctrl+F9 | | check
  Snap &linje | Snaplinje1 | Ctrl+F10 | | check
  Snap ved &flyt | Snapvedflyt1 | | | check
  Snap &Z | SnapZ1 | | | check
  Snap &DTM | SnapDTM1 | | | check
  &Retvinkel lås | Retvinkels1 | Ctrl+R | | check
  &Snap auto | Snapauto1 | | Snap til punkter uden bekræftelse | check
  &Acceptér auto | Acceptrauto1 | | Acceptér redigeringsfunktioner uden bekræftelse | check
  -
  Aktiv &kote | Aktivkote1 | Ctrl+H
  Aktiv symbol rotatio&n | Aktivsymbolrotation1 | | Angiv aktiv symbol rotation
  Aktiv &gruppe | Aktivgruppe1 | Ctrl+G
  Aktiv gruppe (&udpeg) | Aktivgruppeudpeg1
  Gruppe l&ås | Gruppels1 | | | check
  &Oprindelse | Oprindelse1
    &Opgave | Opgave1 | | | radio=oprindelse
    &Initialer | Initialer1 | | | radio=oprindelse
    &Dato | Dato1 | | | radio=oprindelse
    &Speciel | Speciel1 | | | radio=oprindelse
  -
  Benyt blokke | Benytblokke1 | | | check
&DHM | DHM1
  D&HM - Trekanter | DHMTrekanter1
    &Dan trekanter | Dantrekanter1 | | Dan 3-kanter ud fra valgte punkter
    &Projicér koter | Projicrkoter1 | | Tildel Z ud fra valgte 3-kanter
    &Vis kote | Viskote1 | | Vis Z ud fra valgte 3-kanter
    -
    Dan &net | Dannet2 | | Dan kvadrat-net med Z interpoleret ud fra valgte 3-kanter
    &Højdekurver | Hjdekurver1 | | Dan højdekurver ud fra valgte 3-kanter
    Volumen&beregning | Volumenberegning1 | | Beregn volumen som forskel mellem 2 kvadrat-net
    -
    Dan Asc &grid-fil | Dan3Dgridfil1
    Dan 3D Terr&æn | Dan3DBillede1
    Vis &3D Terræn | Vis3Dmodel1
  DHM - &Grid | DHMGrid1
    Åbn &grid-fil | bngridfil1
    Grid-fil (Pla&cering) | GridfilPlacering1
    Dan Asc &grid-fil | Dan3Dgridfil2
    Vis &3D Terræn | Vis3Dmodel2
    &Luk grid-fil | LukAscgridfil1
    &Projicér koter | Projicrkoter2 | | Tildel Z til valgte ud fra grid
    &Vis kote | Viskote2 | | Vis Z ud fra grid-data
Spe&cial | Special1
  &Import | Import1
    &GIS/CAD | Shapeformat1
    &KML | KMLformat1
    &CityGML | CityGML1
    Asc grid (pkt) | Ascgridpkt1
    &Ply 3D - Beta | Ply3D1
    &Obj 3D - Beta | Obj3D1
  E&xport | Export1
    &GIS | GIS1
    KMS &matr. | KMSmatr1
  -
  W&MS | WMS1
    &Admin | WEBMapServer1
    &Opdatér | WMSUpdate1
    Opdatér &valgte områder | Opdatrvalgteomrder1
    O&pdatér om&råde | WMSOpdatromrde1
    &Info | WMSInfo1
    &Udvid WMS | UdvidWMS1
  W&FS | WFS1
    &Admin | WFSadmin1
    &Opdatér | WFSUpdate1
    Opdatér om&råde | WFSOpdatromrde1
  W&CS (DTM) | WCSadmin1
  &Google Maps | GoogleMaps1 | | Åbn Google Maps i samme område
  -
  B&illeder (Baggrundskort) | Billede2
  &Foto | Foto1
  Tilkn&yt foto | ilknytfoto1
  Skitsér | Skitsr1
    Aktiv | Skitser1
  Raster --> V&ektor | RasterVektor1
  -
  &Transformation | Transformation1 | | Koordinat-transformationer (KMSTrans)
&Hjælp | Hjlp1
  &Tastatur genveje - Navigation | TastaturgenvejeNavigation1
  &Tastatur genveje - Tegn | TastaturgenvejeTegn1
  -
  &Brugervejledning (PDF) | Brugervejledningpdf1 | | Åbn brugervejledning
  Qel &Hjemmeside | QelHjemmeside1 | | Åbn Qel's Hjemmeside
  &Mail til Qel support | MailtilDravn1 | | Send email til Qel support
  -
  &Om Tyx... | About1
)";

}  // namespace

// Gives the rows in table order, submenu rows before their children, which is the order
// TMainMenus::build depends on when it looks one row ahead. The object names in the rows are the
// keys that TMainMenus::item, menu and connect look up, so renaming one here means changing the
// callers that use it. Giving a name twice does not fail: the later row gets another number from
// uniqueName, and a lookup by the written name finds the earlier one. Captions can be changed
// without touching the lookup, as long as the row has a name of its own.
const QList<MenuDef> &mainMenuDefs()
{
    // Parsed on the first call and kept for the rest of the run; initialising a local static is
    // thread-safe, so two first calls cannot parse it twice. The bytes of the literal must be
    // UTF-8, because fromUtf8 puts replacement characters where they are not, and the Danish
    // letters in captions and hints would be lost. In a row such as "&2 | Udsnit21 | Ctrl+2 | |
    // radio=udsnit tag=2" the result is level 2, shortcut "Ctrl+2", no hint, group "udsnit", tag
    // 2, and checkable although "check" is not written.
    static const QList<MenuDef> defs = parseMenuDefs(QString::fromUtf8(mainMenuText));
    // The reference points at the static list, so it stays valid after the call and callers share
    // one list. It is const because a change made by one caller would show up for the others.
    return defs;
}
