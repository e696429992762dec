// The options dialog. Its controls are filled from the settings at every fill and read
// back on OK or Apply; toggles are sent as their commands so the dispatcher does the
// change once, in one place.

#include "shell/options.h"

#include "model/command_ids.h"
#include "shell/language.h"
#include "shell/shell_state.h"
#include "lessons/books.h"
#include "lessons/lessons_state.h"
#include "model/model_state.h"
#include "window/deal_window.h"
#include "window/window_state.h"

#include "platform/dialog.h"
#include "platform/shell.h"
#include "platform/window.h"

// Runs the modal options dialog from the moment it opens until it is destroyed. OptionsDlgProc
// receives its messages: the first fills the controls through InitOptionsDialog, clicks go to
// OnOptionsCommand, and ApplyOptions carries the control states back into the shared settings.
// Changes take two roads: some are commands sent to the deal window, the others are written
// straight into the globals. The codes used for filling and for reading back must agree, or an
// untouched control would look changed. Apply runs both halves in turn, so the dialog then shows
// what the settings became.
plat::Window g_hOptionsDlg;

// The colour buttons and the colour command each sends.
struct ColourButton { int control; int command; };
static const ColourButton COLOUR_BUTTONS[] = {
    {1053, CMD_COLOR_DEAL}, {1054, CMD_COLOR_HAND}, {1055, CMD_COLOR_DUMMY},
    {1058, CMD_COLOR_PLAYED_CARDS}, {1059, CMD_COLOR_CURRENT_TRICK}, {IDC_COLOR_AUCTION_BUTTON, CMD_COLOR_AUCTION},
    {1056, CMD_COLOR_NAMES}, {1057, CMD_COLOR_WHOSE_TURN},
};
// Controls the dialog never shows.
static const int HIDDEN_CONTROLS[] = {3, 4, 1081, 1062, 1273, 1503, 1504, 1520, IDC_SHOW, IDC_FLASH, IDC_KEYBOARD_ENTRY};

// The dialog's title and captions by interface language: Danish, Dutch, English, French,
// German, Italian, Spanish, Norwegian, Swedish, Polish (code-page bytes: cp1252, cp1250 for
// Polish). Font and deck names stay as they are in every language.
struct Caption {
    int id;   // 0 the dialog's title
    // The position is the language code minus 1, so the columns must keep the order of the codes.
    // An entry left null shows the English text.
    const char* text[LANGUAGE_COUNT];
};
// Some literals are cut in two on purpose: a hex escape swallows every hex digit after it, so \xE9
// followed directly by "es" would be read as the one number E9E. Ending the literal after the
// escape keeps the byte and the letter e apart.
static const Caption CAPTIONS[] = {
    {0, {"Indstillinger", "Opties", "Options", "Options", "Optionen", "Opzioni", "Opciones", "Innstillinger",
         "Alternativ", "Opcje"}},
    {IDC_PICTURES, {"Rigtige kort", "Echte kaarten", "Pictures of cards", "Illustrations des cartes", "Bildkarten",
                    "Immagini delle carte", "Figuras de cartas", "Ordentlige kort", "Verkliga kort", "Obrazki kart"}},
    {IDC_PLAYED_CARDS, {"Vis spillede kort", "Gespeelde kaarten tonen", "Show played cards",
                        "Afficher les cartes jou\xE9" "es", "Gespielte Karten zeigen", "Mostra le carte giocate",
                        "Mostrar las cartas jugadas", "Vis spilte kort", "Visa spelade kort", "Poka\xBF zagrane karty"}},
    {IDC_BIG_DEAL, {"Stort spil", "Groot spel", "Big deal", "Grande donne", "Gro\xDF" "es Spiel", "Smazzata grande",
                    "Mano grande", "Stort spill", "Stor giv", "Du\xBF" "e rozdanie"}},
    {IDC_ANNOTATE, {"Kommenter kortene", "Kaarten toelichten", "Annotate cards", "Commenter les cartes",
                    "Karten kommentieren", "Commenta le carte", "Comentar las cartas", "Kommenter kortene",
                    "Kommentera korten", "Komentuj karty"}},
    {IDC_CONFIRM_TRICK, {"Bekr\xE6" "ft stikkets afslutning", "Einde van de slag bevestigen", "Confirm end of trick",
                         "Confirmer la fin du pli", "Stichende best\xE4tigen", "Conferma la fine della presa",
                         "Confirmar el fin de la baza", "Bekreft slutten p\xE5 stikket", "Bekr\xE4" "fta stickets slut",
                         "Potwierdzaj koniec lewy"}},
    {IDC_SOUND, {"Lyd", "Geluid", "Sound", "Son", "Ton", "Suono", "Sonido", "Lyd", "Ljud", "D\x9Fwi\xEAk"}},
    {IDC_DECK_WINDOWS, {"Windows", "Windows", "Windows", "Windows", "Windows", "Windows", "Windows", "Windows",
                        "Windows", "Windows"}},
    {IDC_DECK_FANCY, {"Flot", "Sierlijk", "Fancy", "\xC9l\xE9gant", "Schick", "Elegante", "Elegante", "Flott", "Snygg",
                      "Ozdobna"}},
    {IDC_FONT_ARIAL, {"Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial"}},
    {IDC_FONT_TIMES, {"Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman",
                      "Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman", "Times New Roman"}},
    {IDC_FONT_VERDANA, {"Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana", "Verdana",
                        "Verdana", "Verdana"}},
    {IDC_ANIMATE_CARDS, {"Kortbev\xE6gelse", "Bewegende kaarten", "Animate cards", "Animer les cartes",
                         "Kartenbewegung", "Anima le carte", "Animar las cartas", "Kortbevegelse", "Animera korten",
                         "Ruch kart"}},
    {IDC_SLOW, {"Langsom", "Langzaam", "Slow", "Lent", "Langsam", "Lento", "Lento", "Sakte", "L\xE5ngsamt", "Wolno"}},
    {IDC_FAST, {"Hurtig", "Snel", "Fast", "Rapide", "Schnell", "Veloce", "R\xE1pido", "Raskt", "Snabbt", "Szybko"}},
    {IDC_ANIMATE_MESSAGES, {"Blinkende beskeder", "Knipperende berichten", "Animate messages", "Animer les messages",
                            "Blinkende Meldungen", "Anima i messaggi", "Animar los mensajes", "Blinkende beskjeder",
                            "Blinkande meddelanden", "Migaj\xB9" "ce komunikaty"}},
    {IDC_AUTOPLAY, {"Spil singletons automatisk", "Singletons automatisch spelen", "Autoplay singletons",
                    "Jouer les singletons d'office", "Singletons automatisch spielen",
                    "Gioca i singoli in automatico", "Jugar semifallos autom\xE1ticamente", "Spill singletons automatisk",
                    "Spela singlar automatiskt", "Graj singletony automatycznie"}},
    {IDC_BOTTOM_SOUTH, {"Syd", "Zuid", "South", "Sud", "S\xFC" "d", "Sud", "Sur", "Syd", "Syd", "Po\xB3udnie"}},
    {IDC_BOTTOM_YOU, {"Dig", "Jij", "You", "Vous", "Sie", "Tu", "Usted", "Deg", "Du", "Ty"}},
    {IDC_BOTTOM_DECLARER, {"Spilf\xF8rer", "Leider", "Declarer", "D\xE9" "clarant", "Alleinspieler", "Giocante",
                           "Declarante", "Spillef\xF8rer", "Spelf\xF6rare", "Rozgrywaj\xB9" "cy"}},
    {IDC_BIG_CARDS, {"Store kort", "Grote kaarten", "Big", "Grandes cartes", "Gro\xDF" "e Karten", "Carte grandi",
                     "Cartas grandes", "Store kort", "Stora kort", "Du\xBF" "e karty"}},
    {1053, {"Spil", "Spel", "Deal", "Donne", "Spiel", "Smazzata", "Reparto", "Spill", "Giv", "Rozdanie"}},
    {1054, {"H\xE5nd", "Hand", "Hand", "Main", "Hand", "Mano", "Mano", "H\xE5nd", "Hand", "R\xEAka"}},
    {1055, {"Bordet", "Dummy", "Dummy", "Mort", "Dummy", "Morto", "Muerto", "Blindemann", "Tr\xE4karl", "Dziadek"}},
    {1058, {"Spillede kort", "Gespeeld", "Played cards", "Cartes jou\xE9" "es", "Gespielte Karten", "Carte giocate",
            "Cartas jugadas", "Spilte kort", "Spelade kort", "Zagrane karty"}},
    {1059, {"Aktuelt stik", "Huidige slag", "Current trick", "Pli en cours", "Aktueller Stich", "Presa in corso",
            "Baza actual", "Aktuelt stikk", "Aktuellt stick", "Bie\xBF\xB9" "ca lewa"}},
    {IDC_COLOR_AUCTION_BUTTON, {"Meldinger", "Bieding", "Auction", "Ench\xE8res", "Reizung", "Licita", "Subasta", "Meldinger",
            "Budgivning", "Licytacja"}},
    {1056, {"Navne", "Namen", "Names", "Noms", "Namen", "Nomi", "Nombres", "Navn", "Namn", "Nazwy"}},
    {1057, {"Hvis tur", "Aan de beurt", "Whose turn", "\xC0 jouer", "Am Zug", "Di turno", "Turno", "Hvem sin tur",
            "Vems tur", "Czyja kolej"}},
    {IDC_RESTORE_COLORS, {"Standardfarver", "Standaardkleuren", "Restore defaults", "Couleurs par d\xE9" "faut",
                          "Standardfarben", "Colori predefiniti", "Colores por defecto", "Standardfarger",
                          "Standardf\xE4rger", "Domy\x9Clne kolory"}},
    {plat::DIALOG_OK, {"OK", "OK", "OK", "OK", "OK", "OK", "Aceptar", "OK", "OK", "OK"}},
    {IDC_APPLY, {"Anvend", "Toepassen", "Apply", "Appliquer", "\xDC" "bernehmen", "Applica", "Aplicar", "Bruk",
                 "Verkst\xE4ll", "Zastosuj"}},
    {plat::DIALOG_CANCEL, {"Annuller", "Annuleren", "Cancel", "Annuler", "Abbrechen", "Annulla", "Cancelar", "Avbryt",
                           "Avbryt", "Anuluj"}},
    {IDC_HELP, {"Hj\xE6lp", "Help", "Help", "Aide", "Hilfe", "Aiuto", "Ayuda", "Hjelp", "Hj\xE4lp", "Pomoc"}},
    {1070, {"Skrifttype", "Lettertype", "Font", "Police", "Schriftart", "Carattere", "Fuente", "Skrift", "Teckensnitt",
            "Czcionka"}},
    {1071, {"Kortspil", "Kaartspel", "Deck", "Jeu de cartes", "Kartenanzeige", "Mazzo", "Baraja", "Kortstokk",
            "Kortlek", "Talia"}},
    {1072, {"Farver", "Kleuren", "Color", "Couleurs", "Farben", "Colori", "Colores", "Farger", "F\xE4rger", "Kolory"}},
    {1079, {"Spiller forneden", "Speler onderaan", "Player at bottom", "Joueur en bas", "Spieler unten",
            "Giocatore in basso", "Jugador abajo", "Spiller nederst", "Spelare nederst", "Gracz na dole"}},
    {1068, {"Sprog", "Taal", "Language", "Langue", "Sprache", "Lingua", "Idioma", "Spr\xE5k", "Spr\xE5k", "J\xEAzyk"}},
};

// Language codes count from 1 and the columns from 0: code 3 reads column 2, the English one. A
// code outside 1 to LANGUAGE_COUNT is replaced by English before it can index past the array.
static const char* CaptionText(const Caption& c)
{
    int language = g_Language >= 1 && g_Language <= LANGUAGE_COUNT ? g_Language : LANG_ENGLISH;
    const char* text = c.text[language - 1];
    return text ? text : c.text[LANG_ENGLISH - 1];
}

static void SetCaptions(plat::Window dlg)
{
    for (const Caption& c : CAPTIONS) {
        if (c.id == 0)
            plat::SetTitle(dlg, CaptionText(c));
        else
            plat::SetItemText(dlg, c.id, CaptionText(c));
    }
}

// The slider and its two end captions are switched together. The fill calls this with the stored
// setting, a click on the animation box with the box's new state, so the slider follows the click
// before anything is applied.
static void EnableSpeed(plat::Window dlg, bool on)
{
    for (int id : {IDC_SPEED, IDC_SLOW, IDC_FAST})
        plat::EnableItem(dlg, id, on);
}

// A setting the running script has taken over cannot be changed here while it holds it: the
// card view its cm tag forces, the narration its tc S turns on, the pause its tc H holds at
// every trick, and the auction colour, which its flat style (nl) replaces by its own.
static void EnableScriptSettings(plat::Window dlg)
{
    // The three check boxes here are only disabled, and the fill still shows the stored setting in
    // them. ApplyToggles therefore finds no difference on OK and does not send their commands.
    plat::EnableItem(dlg, IDC_PICTURES, g_CardPictureForce == 0);
    plat::EnableItem(dlg, IDC_ANNOTATE, g_ShowTrickArea != 1);
    plat::EnableItem(dlg, IDC_CONFIRM_TRICK, g_TrickHold != -1);
    plat::EnableItem(dlg, IDC_COLOR_AUCTION_BUTTON, g_FlatStyle != 1);
}

void InitOptionsDialog(plat::Window dlg)
{
    for (int id : HIDDEN_CONTROLS)
        plat::ShowItem(dlg, id, false);
    plat::EnableItem(dlg, IDC_BIG_DEAL, g_DocMode == DOC_PROBLEM && !g_BookOpen);
    EnableScriptSettings(dlg);
    plat::SliderRange(dlg, IDC_SPEED, 0, SPEED_MAX);
    // The setting is a delay but the slider shows speed, so the scale is turned round: a delay of
    // 5 stands at 25 - 5 = 20, and a delay of 0 at the fast end. ApplyOptions subtracts again to
    // get 5 back.
    plat::SliderSetPos(dlg, IDC_SPEED, SPEED_MAX - g_AnimationDelay);
    EnableSpeed(dlg, g_AnimateCards == 1);
    plat::SetCheck(dlg, IDC_BOTTOM_SOUTH, g_PlayerAtBottom == 1);
    plat::SetCheck(dlg, IDC_BOTTOM_YOU, g_PlayerAtBottom == 2);
    plat::SetCheck(dlg, IDC_BOTTOM_DECLARER, g_PlayerAtBottom == 0);
    // The three choices show the setting but cannot be clicked, so ApplyOptions reads back the
    // value put in here.
    for (int id : {IDC_BOTTOM_SOUTH, IDC_BOTTOM_YOU, IDC_BOTTOM_DECLARER})
        plat::EnableItem(dlg, id, false);
    plat::SetCheck(dlg, IDC_BIG_CARDS, g_BigCards == 1);
    plat::EnableItem(dlg, IDC_BIG_CARDS, g_BigLayout == 1);
    plat::SetCheck(dlg, IDC_PICTURES, g_CardPictures == 1);
    plat::SetCheck(dlg, IDC_PLAYED_CARDS, g_ShowPlayedCards == 1);
    plat::SetCheck(dlg, IDC_BIG_DEAL, g_BigDeal == 1);
    plat::SetCheck(dlg, IDC_ANNOTATE, g_AnnotateCards == 1);
    plat::SetCheck(dlg, IDC_CONFIRM_TRICK, g_ConfirmTrickEnd == 1);
    plat::SetCheck(dlg, IDC_SOUND, g_Sound == 1);
    plat::SetCheck(dlg, IDC_ANIMATE_CARDS, g_AnimateCards == 1);
    plat::SetCheck(dlg, IDC_ANIMATE_MESSAGES, g_AnimateMessages == 1);
    plat::SetCheck(dlg, IDC_AUTOPLAY, g_AutoplaySingletons == 1);
    // Singletons are played by themselves only where the user plays the cards.
    plat::EnableItem(dlg, IDC_AUTOPLAY, g_UserPlaySection == 1 || g_DocMode == DOC_PROBLEM);
    // Arial is stored as -1, not 0. A value other than -1, 1 and 2 leaves all three unchecked, and
    // ApplyFont then changes nothing.
    plat::SetCheck(dlg, IDC_FONT_ARIAL, g_FontChoice == -1);
    plat::SetCheck(dlg, IDC_FONT_TIMES, g_FontChoice == 1);
    plat::SetCheck(dlg, IDC_FONT_VERDANA, g_FontChoice == 2);
    plat::SetCheck(dlg, IDC_DECK_WINDOWS, g_FancyDeck == 0);
    plat::SetCheck(dlg, IDC_DECK_FANCY, g_FancyDeck == 1);
    // Apply fills the dialog again, so the old names must go first or each Apply would add the
    // whole list once more.
    plat::ListReset(dlg, IDC_LANGUAGE);
    for (int code = 1; code <= LANGUAGE_COUNT; ++code)
        plat::ListAdd(dlg, IDC_LANGUAGE, g_LanguageNames[code]);
    plat::ListSelect(dlg, IDC_LANGUAGE, g_Language - 1);
    // After Apply the language may be a new one; setting the captions in the fill is what makes
    // the open dialog change with it.
    SetCaptions(dlg);
}

// Commands go to the deal window, not to the dialog, and carry just the id: the receiver learns
// which setting is meant but not the value wanted.
static void SendCommand(int id)
{
    plat::Message m;
    m.window = g_hDealWnd;
    m.kind = plat::Msg::Command;
    m.id = id;
    plat::Send(m);
}

// Gives the state in the form in which the toggled settings are kept, 1 for on and -1 for off. A
// setting holding 0 would differ from both and have its command sent whatever the box shows.
static int Checked(plat::Window dlg, int id)
{
    return plat::IsChecked(dlg, id) ? 1 : -1;
}

// A toggle command has no wanted value, so it may be sent only when box and setting differ; sent
// for an equal pair it would turn the setting the wrong way.
static void ApplyToggles(plat::Window dlg)
{
    struct Toggle { int control; int* setting; int command; };
    // The table holds addresses, so each comparison reads the setting as it is at that moment,
    // after any commands already sent for the rows above.
    const Toggle toggles[] = {
        {IDC_PICTURES, &g_CardPictures, CMD_TOGGLE_PICTURES},
        {IDC_PLAYED_CARDS, &g_ShowPlayedCards, CMD_TOGGLE_PLAYED_CARDS},
        {IDC_BIG_DEAL, &g_BigDeal, CMD_TOGGLE_BIG_DEAL},
        {IDC_ANNOTATE, &g_AnnotateCards, CMD_TOGGLE_ANNOTATE},
        {IDC_CONFIRM_TRICK, &g_ConfirmTrickEnd, CMD_TOGGLE_CONFIRM_TRICK},
        {IDC_SOUND, &g_Sound, CMD_TOGGLE_SOUND},
    };
    for (const Toggle& t : toggles)
        if (Checked(dlg, t.control) != *t.setting)
            SendCommand(t.command);
    // The deck choice is kept as 1 or 0, not 1 or -1, so it cannot share the table and Checked.
    int fancy = plat::IsChecked(dlg, IDC_DECK_FANCY) ? 1 : 0;
    if (fancy != g_FancyDeck)
        SendCommand(CMD_TOGGLE_DECK);
}

static void ApplyFont(plat::Window dlg)
{
    int choice = g_FontChoice;
    if (plat::IsChecked(dlg, IDC_FONT_VERDANA))
        choice = 2;
    else if (plat::IsChecked(dlg, IDC_FONT_ARIAL))
        choice = -1;
    else if (plat::IsChecked(dlg, IDC_FONT_TIMES))
        choice = 1;
    if (choice != g_FontChoice)
        SendCommand(choice == 1 ? CMD_FONT_TIMES : choice == 2 ? CMD_FONT_VERDANA : CMD_FONT_ARIAL);
}

// Order matters here. The commands for toggles and font come first; the language follows because
// ApplyLanguageStrings picks the font command it sends from g_FontChoice. The card size comes
// last, so that one redraw at the end covers both a new bottom player and a new card size.
void ApplyOptions(plat::Window dlg)
{
    // Stays at 1 while the commands and the language change run and goes back to 0 before the
    // final redraw is asked for. Code added between the two assignments must not return early, or
    // the flag would stay set.
    g_SuppressPaint = 1;
    ApplyToggles(dlg);
    ApplyFont(dlg);
    int bottom = g_PlayerAtBottom;
    if (plat::IsChecked(dlg, IDC_BOTTOM_DECLARER))
        bottom = 0;
    else if (plat::IsChecked(dlg, IDC_BOTTOM_SOUTH))
        bottom = 1;
    else if (plat::IsChecked(dlg, IDC_BOTTOM_YOU))
        bottom = 2;
    // Compared before the assignment below, after which the two would always be equal.
    bool redraw = bottom != g_PlayerAtBottom;
    g_PlayerAtBottom = bottom;
    // Position 0 is code 1. A position of -1 would give 0, which the range test turns away,
    // leaving the language alone.
    int language = plat::ListSelection(dlg, IDC_LANGUAGE) + 1;
    if (language >= 1 && language <= LANGUAGE_COUNT && language != g_Language) {
        g_Language = language;
        LanguageChanged();
    }
    g_AnimateCards = plat::IsChecked(dlg, IDC_ANIMATE_CARDS) ? 1 : 0;
    g_AnimateMessages = plat::IsChecked(dlg, IDC_ANIMATE_MESSAGES) ? 1 : 0;
    g_AutoplaySingletons = plat::IsChecked(dlg, IDC_AUTOPLAY) ? 1 : 0;
    g_SuppressPaint = 0;
    g_AnimationDelay = SPEED_MAX - plat::SliderPos(dlg, IDC_SPEED);
    // Big cards need the large layout: without it the result is 0 even if the box is checked.
    int big = g_BigLayout && plat::IsChecked(dlg, IDC_BIG_CARDS) ? 1 : 0;
    if (big != g_BigCards) {
        g_BigCards = big;
        SetCardSize();
        redraw = true;
    }
    if (redraw)
        InvalidateDealWnd(1);
}

// OK applies and closes, Cancel just closes. What an earlier Apply or a colour button already did
// is not taken back by Cancel.
void OnOptionsCommand(plat::Window dlg, int id)
{
    switch (id) {
    case plat::DIALOG_OK:
        ApplyOptions(dlg);
        plat::FinishDialog(dlg, plat::DIALOG_OK);
        return;
    case plat::DIALOG_CANCEL:
        plat::FinishDialog(dlg, plat::DIALOG_CANCEL);
        return;
    case IDC_APPLY:
        ApplyOptions(dlg);
        InitOptionsDialog(dlg);
        return;
    case IDC_RESTORE_COLORS:
        SendCommand(CMD_RESTORE_COLORS);
        return;
    case IDC_ANIMATE_CARDS:
        EnableSpeed(dlg, plat::IsChecked(dlg, IDC_ANIMATE_CARDS));
        return;
    case IDC_HELP:
        plat::ShowHelp(dlg, g_HelpFile, plat::HelpKind::Context, OPTIONS_HELP_CONTEXT);
        return;
    default:
        break;
    }
    for (const ColourButton& b : COLOUR_BUTTONS)
        if (b.control == id)
            SendCommand(b.command);
}

std::intptr_t OptionsDlgProc(const plat::Message& m)
{
    switch (m.kind) {
    case plat::Msg::InitDialog:
        g_hOptionsDlg = m.window;
        InitOptionsDialog(m.window);
        return 1;
    case plat::Msg::Command:
        OnOptionsCommand(m.window, m.id);
        return 0;
    case plat::Msg::Destroy:
        // Cleared on destruction rather than in the OK and Cancel cases, so the handle is dropped
        // however the dialog ends.
        g_hOptionsDlg = {};
        return 0;
    default:
        return 0;
    }
}

// Starts from the small size at each call, so repeated calls do not enlarge the cards again and
// again. Big cards are 87 by 120: 71 * 1.25 is 88.75, cut to 88, less 1; 96 * 1.25 is exactly 120.
void SetCardSize()
{
    g_CardWidth = 71;
    g_CardHeight = 96;
    if (g_BigCards && g_BigLayout) {
        g_CardWidth = int(g_CardWidth * 1.25) - 1;
        g_CardHeight = int(g_CardHeight * 1.25);
    }
}

void ResetOptionsState()
{
    g_hOptionsDlg = plat::Window{};
}
