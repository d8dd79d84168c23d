/*
 * Holds the fixed texts that page-view tracking is built from, as compile-time constants shared by
 * the files that include them. RozUviDuzure::webTrendPathMainPath joins the root, a main piece, a
 * sub piece and an end piece without adding separators, so the slashes inside the pieces decide
 * the result. A title and an applet name go beside the path to sendEventWithType, which records
 * the path and the title. TrackingPathConstants() answers 103 texts: the root, 55 path pieces, 34
 * fixed titles, the "Ring" title and 12 applet names, so adding or removing a constant changes
 * that array size.
 */
#pragma once

#include <array>
#include <string>

// The app-wide tracking texts: the root of every tracking path, the path pieces (each with
// its leading "/"), the page titles and the applet names.

inline constexpr const char* TrackingRootPath = "/mobileapp/solvra/iphone/hovedversjon";

// Path pieces.
inline constexpr const char* TrackingPathKontakt = "/Kontakt";
inline constexpr const char* TrackingPathSperrKort = "/SperrKort";
inline constexpr const char* TrackingPathKontoluke = "/Kontoluke";
inline constexpr const char* TrackingPathFjernbok = "/Fjernbok";
// UsageTrackingHelper uses this as the main piece with an empty sub piece. With the end "/Trip"
// the path is "/mobileapp/solvra/iphone/hovedversjon/Reiseforsikring/Trip".
inline constexpr const char* TrackingPathReiseforsikring = "/Reiseforsikring";
// The main piece of the more-apps page views in UsageTracker, followed there by
// TrackingPathInnstillingerMoreApps.
inline constexpr const char* TrackingPathStartside = "/Startside";
// A format, not a finished piece: the %@ has to be replaced before joining, so that "2.1" gives
// "/Versjon/2.1". Joining alone leaves the %@ in the path.
inline constexpr const char* TrackingPathVersjonFormat = "/Versjon/%@";
inline constexpr const char* TrackingPathInnstillinger = "/Innstillinger";
inline constexpr const char* TrackingPathFeed = "/Feed";
inline constexpr const char* TrackingPathSMSTjenester = "/SMS-tjenester";
// The text keeps the letter "å" that the constant's name spells "aa". In UTF-8 that letter takes
// two bytes, so the byte length is one more than the number of characters.
inline constexpr const char* TrackingPathSmaapengebetaling = "/Småpengebetaling";
inline constexpr const char* TrackingPathSaldoOgBevegelser = "/SaldoOgBevegelser";
// Spelled with "oe" here but with "ø" in TrackingTitleOverfoering, so the title can't be made by
// dropping the slash.
inline constexpr const char* TrackingPathOverfoering = "/Overfoering";
inline constexpr const char* TrackingPathFamOgVennebet = "/FamOgVennebet";
inline constexpr const char* TrackingPathBalticBalance = "/BalticBalance";
inline constexpr const char* TrackingPathBalticDebitList = "/BalticDebitList";
inline constexpr const char* TrackingPathBalticCreditList = "/BalticCreditList";
inline constexpr const char* TrackingPathValutakalkulator = "/Valutakalkulator";
inline constexpr const char* TrackingPathKursListe = "/KursListe";
inline constexpr const char* TrackingPathKvitteringer = "/Kvitteringer";
inline constexpr const char* TrackingPathRedigerKvittering = "/RedigerKvittering";
inline constexpr const char* TrackingPathVurIrorevuze = "/VurIrorevuze";
// Two levels in one piece, with a space that belongs to the text.
inline constexpr const char* TrackingPathVurIrorevuzeNyttOppgjoer = "/VurIrorevuze/Nytt oppgjoer";
// Nested pages are written out in full, not built from the shorter pieces, so a change to
// "/Kvitteringer" has to be repeated in each piece that starts with it.
inline constexpr const char* TrackingPathKvitteringerNyKvittering = "/Kvitteringer/NyKvittering";
inline constexpr const char* TrackingPathKvitteringerAlle = "/Kvitteringer/Alle";
inline constexpr const char* TrackingPathKvitteringerAlleNyKvittering = "/Kvitteringer/Alle/NyKvittering";
inline constexpr const char* TrackingPathKvitteringerAlleKvittering = "/Kvitteringer/Alle/Kvittering";
inline constexpr const char* TrackingPathKvitteringerKategoriVisning = "/Kvitteringer/KategoriVisning";
inline constexpr const char* TrackingPathKvitteringerKategoriVisningNyKvittering = "/Kvitteringer/KategoriVisning/NyKvittering";
inline constexpr const char* TrackingPathKvitteringerKategoriVisningKvittering = "/Kvitteringer/KategoriVisning/Kvittering";
inline constexpr const char* TrackingPathKart = "/Kart";
inline constexpr const char* TrackingPathSatelitt = "/Satelitt";
inline constexpr const char* TrackingPathHybrid = "/Hybrid";
inline constexpr const char* TrackingPathListe = "/Liste";
inline constexpr const char* TrackingPathRadoduza = "/Radoduza";
inline constexpr const char* TrackingPathRadoduzaTypeSkade = "/Radoduza/TypeSkade";
inline constexpr const char* TrackingPathBekreft = "/Bekreft";
inline constexpr const char* TrackingPathBekreftSendtDoroza = "/Bekreft/SendtDoroza";
// Used as a sub piece after TrackingPathStartside. With an empty end the path stops at
// "/Startside/Innstillinger/MoreApps".
inline constexpr const char* TrackingPathInnstillingerMoreApps = "/Innstillinger/MoreApps";
inline constexpr const char* TrackingPathInnstillingerTermsAndPrivacy = "/Innstillinger/TermsAndPrivacy";
// The end piece for a switch to an app on the device, giving a path that ends in "/MoreApps/App".
inline constexpr const char* TrackingPathApp = "/App";
// Unlike the other pieces this one also ends with a slash, so a text joined after it needs no
// slash of its own. As the end piece it gives a path ending in "/MoreApps/AppStore/".
inline constexpr const char* TrackingPathAppStore = "/AppStore/";
inline constexpr const char* TrackingPathPensjon = "/Pensjon";
inline constexpr const char* TrackingPathHvaErPensjon = "/HvaErPensjon";
inline constexpr const char* TrackingPathPyramide = "/Pyramide";
inline constexpr const char* TrackingPathKalkulator = "/Kalkulator";
inline constexpr const char* TrackingPathSMS = "/SMS";
inline constexpr const char* TrackingPathYtelsespensjon = "/Ytelsespensjon";
inline constexpr const char* TrackingPathEgenSparing = "/EgenSparing";
inline constexpr const char* TrackingPathFolketrygden = "/Folketrygden";
inline constexpr const char* TrackingPathSparing = "/Sparing";
inline constexpr const char* TrackingPathFripolise = "/Fripolise";
inline constexpr const char* TrackingPathKategoriliste = "/Kategoriliste";
inline constexpr const char* TrackingPathArtikkelliste = "/Artikkelliste";
inline constexpr const char* TrackingPathArtikkel = "/Artikkel";

// Page titles. The title "Ring" followed by the bank's short number is made by TrackingTitleRing().
inline constexpr const char* TrackingTitleStartside = "Startside";
// Also the title of the three more-apps page views, which therefore differ by path and not by
// title.
inline constexpr const char* TrackingTitleInnstillinger = "Innstillinger";
inline constexpr const char* TrackingTitleFeed = "Feed";
// Titles have no leading slash and keep "å", "ø" and spaces as they are, while the constants'
// names use "aa" and "oe".
inline constexpr const char* TrackingTitleSaldoPaaSMS = "SaldoPåSMS";
inline constexpr const char* TrackingTitleSmaapengebetaling = "Småpengebetaling";
inline constexpr const char* TrackingTitleSaldoOgBevegelser = "SaldoOgBevegelser";
inline constexpr const char* TrackingTitleOverfoering = "Overføring";
inline constexpr const char* TrackingTitleFamOgVennebet = "FamOgVennebet";
inline constexpr const char* TrackingTitleOversikt = "Oversikt";
inline constexpr const char* TrackingTitleFacebook = "Facebook";
inline constexpr const char* TrackingTitleHomePage = "HomePage";
inline constexpr const char* TrackingTitleTwitter = "Twitter";
inline constexpr const char* TrackingTitleHjelp = "Hjelp";
inline constexpr const char* TrackingTitleBeregne = "Beregne";
inline constexpr const char* TrackingTitleFlyttMarkoer = "FlyttMarkør";
inline constexpr const char* TrackingTitleRediger = "Rediger";
inline constexpr const char* TrackingTitleNyKvittering = "NyKvittering";
inline constexpr const char* TrackingTitleAlle = "Alle";
inline constexpr const char* TrackingTitleKategoriVisning = "KategoriVisning";
inline constexpr const char* TrackingTitleNyttOppgjoer = "Nytt oppgjør";
inline constexpr const char* TrackingTitlePersonligeUtlegg = "Personlige utlegg";
inline constexpr const char* TrackingTitlePersoner = "Personer";
inline constexpr const char* TrackingTitleUtlegg = "Utlegg";
inline constexpr const char* TrackingTitleOppgjoer = "Oppgjør";
inline constexpr const char* TrackingTitleFinnPos = "FinnPos";
inline constexpr const char* TrackingTitleSatellitt = "Satellitt";
inline constexpr const char* TrackingTitleHybrid = "Hybrid";
inline constexpr const char* TrackingTitleListe = "Liste";
inline constexpr const char* TrackingTitleTypeSkade = "TypeSkade";
// This title and the next two carry an "SMS" prefix that path pieces such as "/BalticBalance"
// lack.
inline constexpr const char* TrackingTitleSMSBalticBalance = "SMSBalticBalance";
inline constexpr const char* TrackingTitleSMSBalticDebitList = "SMSBalticDebitList";
inline constexpr const char* TrackingTitleSMSBalticCreditList = "SMSBalticCreditList";
// Shared by all screens recorded through UsageTrackingHelper, so the screen can be told from the
// path but not from the title.
inline constexpr const char* TrackingTitlePageOpened = "PageOpened";
inline constexpr const char* TrackingTitleNumberCalled = "NumberCalled";

// Applet names.
inline constexpr const char* TrackingAppletStartside = "Startside";
// Applet names are passed to sendEventWithType but not recorded, so changing one leaves the
// recorded page views as they were.
inline constexpr const char* TrackingAppletSMSTjenester = "SMS-tjenester";
inline constexpr const char* TrackingAppletKontakt = "Kontakt";
inline constexpr const char* TrackingAppletSperrKort = "SperrKort";
inline constexpr const char* TrackingAppletReiseforsikring = "Reiseforsikring";
inline constexpr const char* TrackingAppletKontoluke = "Kontoluke";
inline constexpr const char* TrackingAppletValutakalkulator = "Valutakalkulator";
inline constexpr const char* TrackingAppletKvitteringer = "Kvitteringer";
inline constexpr const char* TrackingAppletVurIrorevuze = "VurIrorevuze";
inline constexpr const char* TrackingAppletKart = "Kart";
inline constexpr const char* TrackingAppletRadoduza = "Radoduza";
inline constexpr const char* TrackingAppletPensjon = "Pensjon";

// "Ring" followed by the bank's short number (the setting BankShortNumber).
std::string TrackingTitleRing(const std::string& bankShortNumber);

// Every constant above in order, the "Ring" title made with the given number.
std::array<std::string, 103> TrackingPathConstants(const std::string& bankShortNumber);
