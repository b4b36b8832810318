// Every window of the program as a keyboard user and a screen reader meet it: each control
// the focus can reach has a name to be announced by, Tab goes through the controls in the
// window's order, and the keys press only what the window binds.

#include "InconvenienteFixture.h"
#include "ui/CercaCommesse.h"
#include "ui/Configurazione.h"
#include "ui/GestioneInconveniente.h"
#include "ui/ListaTutteCommesse.h"
#include "ui/PrivacyCliente.h"
#include "ui/TabellaCommessePerData.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// One window of the program, made on the started main window.
struct Finestra {
    const char* nome;
    std::function<std::shared_ptr<QWidget>(TFormTavorno&)> apri;
};

template <typename Dialog, typename... Args>
std::shared_ptr<QWidget> finestra(Args&&... args) {
    return std::make_shared<Dialog>(std::forward<Args>(args)...);
}

// The operation and part dialogs, on the lists and the charge codes of the main window.
template <typename Record>
std::shared_ptr<QWidget> sceltaDi(TFormTavorno& w) {
    return finestra<typename Lato<Record>::Pick>(nullptr, w.dizionarioCodiciACarico(),
                                                 Lato<Record>::disponibili(w));
}
template <typename Record>
std::shared_ptr<QWidget> nuovaVoceDi(TFormTavorno& w) {
    return finestra<typename Lato<Record>::New>(nullptr, w.dizionarioCodiciACarico(),
                                                Lato<Record>::disponibili(w));
}
template <typename Record>
std::shared_ptr<QWidget> modificaDi(TFormTavorno& w) {
    return finestra<typename Lato<Record>::Change>(
        nullptr, voce<Record>(QStringLiteral("Tagliando")), w.dizionarioCodiciACarico());
}

const Finestra kFinestre[] = {
    {"TFormTavorno", [](TFormTavorno& w) { return std::shared_ptr<QWidget>(&w, [](QWidget*) {}); }},
    {"TFormConfigurazione",
     [](TFormTavorno& w) {
         return finestra<TFormConfigurazione>(w.MapMarche,
                                              [](const QString&) { return QString(); });
     }},
    {"TFormPrivacyCliente",
     [](TFormTavorno& w) { return finestra<TFormPrivacyCliente>(w.ClienteSelezionato); }},
    {"TFormGestioneInconveniente",
     [](TFormTavorno& w) {
         return finestra<TFormGestioneInconveniente>(
             nullptr, w.complaints, w.CommessaSelezionata, false, w.dizionarioTipiIntervento(),
             w.dizionarioCodiciACarico(), w.ListaOperazioniDisponibili, w.ListaRicambiDisponibili,
             TInconveniente());
     }},
    {"TFormAggiungiOperazione", sceltaDi<TOperazione>},
    {"TFormAggiungiRicambio", sceltaDi<TRicambio>},
    {"TFormNuovaOperazione", nuovaVoceDi<TOperazione>},
    {"TFormNuovoRicambio", nuovaVoceDi<TRicambio>},
    {"TFormModificaOperazione", modificaDi<TOperazione>},
    {"TFormModificaRicambio", modificaDi<TRicambio>},
    {"TFormCercaCommesse", [](TFormTavorno& w) { return finestra<TFormCercaCommesse>(w); }},
    {"TFormTabellaCommessePerData",
     [](TFormTavorno& w) {
         return finestra<TFormTabellaCommessePerData>(w, QDate::currentDate());
     }},
    {"TFormListaTutteCommesse",
     [](TFormTavorno& w) { return finestra<TFormListaTutteCommesse>(w); }},
};

const Finestra& finestraDi(std::string_view nome) {
    return *std::find_if(std::begin(kFinestre), std::end(kFinestre),
                         [&](const Finestra& f) { return std::string_view(f.nome) == nome; });
}

// The inner parts of a composite control (the edit of a combo box or of a date picker, the
// viewport of a list, the arrows of a tab bar) are announced through the control itself.
bool parteDiUnControllo(const QWidget* widget, const QWidget* window) {
    for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window;
         p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p)) {
            return true;
        }
    }
    return false;
}

// The controls a user can reach, now or once they are enabled or their page is shown.
QList<QWidget*> controlli(QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->focusProxy() == nullptr &&
            !widget->isWindow() && !parteDiUnControllo(widget, window)) {
            found << widget;
        }
    }
    return found;
}

// A tab bar is known by its tab widget's name.
QString nomeOggetto(const QWidget* control) {
    if (qobject_cast<const QTabBar*>(control) && control->parentWidget() != nullptr &&
        qobject_cast<const QTabWidget*>(control->parentWidget())) {
        return control->parentWidget()->objectName();
    }
    return control->objectName();
}

// What a screen reader announces the control by: the name the window gives it, else a
// button's caption or a tab bar's page captions. Any other control must be given its name: a
// combo box, for one, tells its current text where a name would stand.
QString nomeAnnunciato(QWidget* control) {
    if (!control->accessibleName().trimmed().isEmpty()) {
        return control->accessibleName().trimmed();
    }
    if (qobject_cast<QAbstractButton*>(control)) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(control);
        return button != nullptr ? button->text(QAccessible::Name).trimmed() : QString();
    }
    if (auto* bar = qobject_cast<QTabBar*>(control)) {
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i).trimmed().isEmpty()) {
                return QString();
            }
            captions << bar->tabText(i);
        }
        return captions.join(u',');
    }
    return QString();
}

// The labels a screen reader finds a control labelled by.
QList<QObject*> etichetteDi(QWidget* control) {
    QList<QObject*> labels;
    if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(control)) {
        for (const auto& [label, relation] : found->relations(QAccessible::Label)) {
            labels << label->object();
        }
    }
    return labels;
}

class AccessibilityTest : public TavornoTest {};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
    TFormTavorno& main = avvia();
    for (const Finestra& f : kFinestre) {
        const std::shared_ptr<QWidget> window = f.apri(main);
        QStringList senzaNome;
        for (QWidget* control : controlli(window.get())) {
            if (nomeAnnunciato(control).isEmpty()) {
                senzaNome << nomeOggetto(control) + QStringLiteral(" (") +
                                 QString::fromLatin1(control->metaObject()->className()) +
                                 QStringLiteral(")");
            }
        }
        EXPECT_EQ(senzaNome, QStringList()) << f.nome;

        // A field with a label is announced by the label's text, without its colon, and is
        // labelled by it, which tells a screen reader the label of a combo box.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (QWidget* field = label->buddy()) {
                QString spoken = label->text().remove(u'&').trimmed();
                while (spoken.endsWith(u':')) {
                    spoken.chop(1);
                }
                EXPECT_EQ(field->accessibleName(), spoken.trimmed())
                    << f.nome << ": " << field->objectName().toStdString();
                // Qt's lists tell no relations at all; their name is what is announced.
                EXPECT_TRUE(qobject_cast<QAbstractItemView*>(field) ||
                            etichetteDi(field).contains(label))
                    << f.nome << ": " << field->objectName().toStdString() << " is not labelled by "
                    << label->text().toStdString();
            }
        }
    }
}

// The controls Tab visits from `first` round to it again, by name: also those disabled now or
// on a page not shown, which take their place in the order once enabled or shown.
QStringList ordineTab(QWidget* first) {
    const QWidget* window = first->window();
    QStringList order;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr &&
            !widget->isHidden() && !parteDiUnControllo(widget, window)) {
            order << nomeOggetto(widget);
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return order;
}

// The new-entry and the change dialogs of one kind share their fields and their order.
const ForKinds<QStringList> kOrdineVoce{
    {"EditNomeOperazione", "EditPrezzo", "EditCodiceOperazione", "ComboBoxCodiceACarico",
     "ButtonAnnulla", "ButtonConferma"},
    {"EditNomeRicambio", "EditCodiceRicambio", "ComboBoxCodiceACarico", "ButtonAnnulla",
     "ButtonConferma"}};

const std::pair<const char*, QStringList> kOrdiniTab[] = {
    {"TFormTavorno",
     {"EditDescrizioneCommessa",
      "EditIDCommessaDMS",
      "EditCodiceScheda",
      "EditCodiceOfficina",
      "ComboBoxCodiceMercato",
      "ButtonConfigurazione",
      "ButtonCercaCommessePerData",
      "PageControlCommessa",
      "EditRagioneSociale",
      "ComboBoxTipoCliente",
      "EditCFPIVA",
      "EditIDClienteDMS",
      "ButtonValorizzaIDClienteDMS",
      "ButtonPrivacyCliente",
      "EditTarga",
      "ComboBoxMarche",
      "EditMVS",
      "EditTelaio",
      "ButtonAggiungiInconveniente",
      "ButtonModificaInconveniente",
      "ButtonRimuoviInconveniente",
      "ListBoxInconvenienti",
      "ButtonChiudi",
      "ButtonStampa",
      "ButtonGeneraXMLOdierno",
      "ButtonSalvaDatiCommessa"}},
    {"TFormConfigurazione",
     {"PageControlConfigurazione", "EditUserFCA", "EditPasswordFCA", "EditSincom",
      "ComboBoxMarcaAutorizzata", "CheckBoxEnviroment", "CheckBoxVisualizzaCommesseInviate",
      "ButtonAnnulla", "ButtonSalva"}},
    {"TFormGestioneInconveniente",
     {"EditNomeInconveniente", "ComboBoxTipoInconveniente", "ComboBoxCodiceACaricoInconveniente",
      "ListBoxOperazioniInconveniente", "ButtonRimuoviOperazione", "ButtonModificaOperazione",
      "ButtonAggiungiOperazione", "ButtonSpostaOperazioneSu", "ButtonSpostaOperazioneGiù",
      "ListBoxRicambiInconveniente", "ButtonRimuoviRicambio", "ButtonModificaRicambio",
      "ButtonAggiungiRicambio", "ButtonSpostaRicambioSu", "ButtonSpostaRicambioGiù", "ButtonChiudi",
      "ButtonConferma"}},
    {"TFormNuovaOperazione", kOrdineVoce.operation},
    {"TFormNuovoRicambio", kOrdineVoce.part},
    {"TFormModificaOperazione", kOrdineVoce.operation},
    {"TFormModificaRicambio", kOrdineVoce.part},
    {"TFormCercaCommesse",
     {"RadioButtonPerDataCreazione", "DatePickerRicercaCommesse", "RadioButtonPerRangeDate",
      "DatePickerRicercaCommesseDown", "DatePickerRicercaCommesseUp", "RadioButtonListaCompleta",
      "RadioButtonTrova", "EditTrova", "ButtonAnnulla", "ButtonRicercaCommesse"}},
    {"TFormTabellaCommessePerData",
     {"EditTrova", "CheckListBoxCommessePerData", "ButtonModificaCommessa",
      "ButtonCancellaCommessa", "ButtonEsci", "ButtonAltraData", "ButtonGeneraEInvia"}},
    {"TFormListaTutteCommesse",
     {"EditTrova", "CheckListBoxListaCommesse", "ButtonModificaCommessa", "ButtonCancellaCommessa",
      "ButtonEsci", "ButtonGeneraEInvia"}},
};

// The pick dialogs and the consents dialog have their own tests of the order.
TEST_F(AccessibilityTest, TabGoesThroughEachWindowInItsOrder) {
    TFormTavorno& main = avvia();
    for (const auto& [nome, atteso] : kOrdiniTab) {
        const std::shared_ptr<QWidget> window = finestraDi(nome).apri(main);
        auto* first = window->findChild<QWidget*>(atteso.front());
        ASSERT_NE(first, nullptr) << nome;
        EXPECT_EQ(ordineTab(first), atteso) << nome;
    }
}

std::shared_ptr<QWidget> mostra(const Finestra& f, TFormTavorno& main) {
    std::shared_ptr<QWidget> window = f.apri(main);
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

// A screen reader reads a result list as a table: each column by its heading, each cell of a
// line by its text, with the heading of its column.
TEST_F(AccessibilityTest, TheColumnsOfTheResultListsAreAnnouncedByTheirHeadings) {
    memorizzaCommessa(QStringLiteral("SK1"), false);
    TFormTavorno& main = avvia();
    const QStringList intestazioni = {"Data",           "N. Commessa", "Scheda",     "Targa",
                                      "Cliente",        "Codice Cliente", "Inviata", "Descrizione"};
    for (const char* nome : {"TFormTabellaCommessePerData", "TFormListaTutteCommesse"}) {
        const std::shared_ptr<QWidget> window = mostra(finestraDi(nome), main);
        auto* list = window->findChild<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(list, nullptr) << nome;
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(list)->tableInterface();
        ASSERT_NE(table, nullptr) << nome;
        ASSERT_EQ(table->rowCount(), 1) << nome;
        QStringList descrizioni;
        QStringList intestazioniDelleCelle;
        for (int column = 0; column < table->columnCount(); ++column) {
            descrizioni << table->columnDescription(column);
            for (QAccessibleInterface* heading :
                 table->cellAt(0, column)->tableCellInterface()->columnHeaderCells()) {
                intestazioniDelleCelle << heading->text(QAccessible::Name);
            }
        }
        EXPECT_EQ(descrizioni, intestazioni) << nome;
        EXPECT_EQ(intestazioniDelleCelle, intestazioni) << nome;
        EXPECT_EQ(table->cellAt(0, 7)->text(QAccessible::Name), QStringLiteral("Tagliando \"A\""));
        EXPECT_EQ(table->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("AB123CD"));
        EXPECT_TRUE(table->cellAt(0, 0)->state().checkable) << nome;
        window->hide();
    }
}

// Enter in the control that has the focus at opening presses nothing, since no window has a
// default button.
TEST_F(AccessibilityTest, EnterPressesNothingTheWindowDoesNotBind) {
    TFormTavorno& main = avvia();
    const std::pair<Qt::Key, const char*> tasti[] = {{Qt::Key_Return, "Invio"},
                                                     {Qt::Key_Enter, "Invio (tastierino)"}};
    for (const Finestra& f : kFinestre) {
        if (std::string_view(f.nome) == "TFormTavorno") {
            continue;
        }
        for (const auto& [key, tasto] : tasti) {
            const std::shared_ptr<QWidget> window = mostra(f, main);
            for (const QPushButton* button : window->findChildren<QPushButton*>()) {
                EXPECT_FALSE(button->isDefault() || button->autoDefault())
                    << f.nome << ": " << button->objectName().toStdString();
            }
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused != nullptr && window->isAncestorOf(focused))
                << f.nome << " opens with no control focused";
            QTest::keyClick(focused, key);
            EXPECT_TRUE(window->isVisible()) << f.nome << " closed on " << tasto;
            EXPECT_TRUE(script.shown().empty()) << f.nome << " on " << tasto;
            window->hide();
        }
    }
}

// The button each window is left by, without saving anything.
const std::pair<const char*, const char*> kUscite[] = {
    {"TFormConfigurazione", "ButtonAnnulla"},       {"TFormPrivacyCliente", "ButtonAnnulla"},
    {"TFormGestioneInconveniente", "ButtonChiudi"}, {"TFormAggiungiOperazione", "ButtonAnnulla"},
    {"TFormAggiungiRicambio", "ButtonAnnulla"},     {"TFormNuovaOperazione", "ButtonAnnulla"},
    {"TFormNuovoRicambio", "ButtonAnnulla"},        {"TFormModificaOperazione", "ButtonAnnulla"},
    {"TFormModificaRicambio", "ButtonAnnulla"},     {"TFormCercaCommesse", "ButtonAnnulla"},
    {"TFormTabellaCommessePerData", "ButtonEsci"},  {"TFormListaTutteCommesse", "ButtonEsci"},
};

// Escape, from the control focused at opening, leaves each window as its button does, with
// the same result and through the same close question; only in the pick dialog of parts it
// does nothing. The main window asks first (its own test).
TEST_F(AccessibilityTest, EscapeLeavesEveryWindowAsItsButtonDoes) {
    TFormTavorno& main = avvia();
    for (const auto& [nome, uscita] : kUscite) {
        const bool editor = std::string_view(nome) == "TFormGestioneInconveniente";
        const auto lascia = [&](const std::function<void(QWidget&)>& come) {
            const std::shared_ptr<QWidget> window = mostra(finestraDi(nome), main);
            if (editor) {
                script.answer(true, kUscitaNuovo);
            }
            come(*window);
            const int result = qobject_cast<QDialog*>(window.get())->result();
            std::pair<bool, int> come_finisce{window->isVisible(), result};
            window->hide();
            return come_finisce;
        };
        const auto conEsc =
            lascia([](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        const std::vector<Shown> mostratiConEsc = script.shown();
        script.clear();
        if (std::string_view(nome) == "TFormAggiungiRicambio") {
            EXPECT_TRUE(conEsc.first) << nome << " closed on Esc";
            EXPECT_TRUE(mostratiConEsc.empty()) << nome;
            continue;
        }
        const auto conPulsante = lascia([uscita = uscita](QWidget& window) {
            window.findChild<QPushButton*>(QString::fromLatin1(uscita))->click();
        });
        EXPECT_FALSE(conEsc.first) << nome << " stayed open on Esc";
        EXPECT_EQ(conEsc, conPulsante) << nome;
        EXPECT_EQ(mostratiConEsc, script.shown()) << nome;
        script.clear();
    }
}

// Space and Enter press the button that has the focus: here the one that leaves the window.
TEST_F(AccessibilityTest, SpaceAndEnterPressTheFocusedButton) {
    TFormTavorno& main = avvia();
    for (const auto& [nome, uscita] : kUscite) {
        for (const auto& [key, tasto] :
             {std::pair{Qt::Key_Space, "Spazio"}, std::pair{Qt::Key_Return, "Invio"}}) {
            const std::shared_ptr<QWidget> window = mostra(finestraDi(nome), main);
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(uscita));
            ASSERT_NE(button, nullptr) << nome;
            if (std::string_view(nome) == "TFormGestioneInconveniente") {
                script.answer(true, kUscitaNuovo);
            }
            button->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), button) << nome;
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_FALSE(window->isVisible()) << nome << " on " << tasto;
        }
    }
}

// A check box or an option changes with Space, never with Enter: Enter on a focused consent
// would tick it unseen.
TEST_F(AccessibilityTest, EnterNeverTicksABoxNorSelectsAnOption) {
    TFormTavorno& main = avvia();
    for (const Finestra& f : kFinestre) {
        const std::shared_ptr<QWidget> window = mostra(f, main);
        for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
            if (!box->isCheckable() || !box->isEnabled() || !box->isVisibleTo(window.get())) {
                continue;
            }
            const std::string nome = std::string(f.nome) + ": " + box->objectName().toStdString();
            box->setFocus();
            const bool prima = box->isChecked();
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter);
            EXPECT_EQ(box->isChecked(), prima) << nome;
            EXPECT_TRUE(window->isVisible()) << nome;
            QTest::keyClick(box, Qt::Key_Space);
            // Space ticks or unticks a box, and selects an option.
            EXPECT_EQ(box->isChecked(), box->autoExclusive() || !prima) << nome;
            script.clear();
        }
        window->hide();
    }
}

// Every list as a keyboard user meets it: taking the focus frames and highlights no line, and
// the keys highlight the line they reach: with none highlighted, the first, or with End the
// last, also in a list of one line. "Modifica..." then acts on the line the user sees.
TEST_F(AccessibilityTest, ListsHighlightOnlyTheLineTheUserChooses) {
    memorizzaCommessa(QStringLiteral("004817"), false);
    scriviDocumentoDemo();  // the card of the stored job order: its lines are offered
    TFormTavorno& main = avvia();
    main.PageControlCommessa->setCurrentWidget(main.Inconvenienti);
    TInconveniente conVoci = TInconveniente::Create(
        1, main.CommessaSelezionata.FIDCommessaDMS, QStringLiteral("Freni"), QChar(u'C'),
        QChar(u'M'), std::make_shared<TListaOperazioni>(), std::make_shared<TListaRicambi>());
    conVoci.FListaOperazioni->Add(voce<TOperazione>(QStringLiteral("Tagliando")));
    for (const char* ricambio : {"Olio", "Filtro"}) {
        conVoci.FListaRicambi->Add(voce<TRicambio>(QString::fromLatin1(ricambio)));
    }
    const Finestra editorConVoci{"TFormGestioneInconveniente", [&](TFormTavorno& w) {
                                     return finestra<TFormGestioneInconveniente>(
                                         nullptr, w.complaints, w.CommessaSelezionata, true,
                                         w.dizionarioTipiIntervento(), w.dizionarioCodiciACarico(),
                                         w.ListaOperazioniDisponibili, w.ListaRicambiDisponibili,
                                         conVoci);
                                 }};
    const std::pair<const Finestra*, const char*> liste[] = {
        {&finestraDi("TFormTavorno"), "ListBoxInconvenienti"},
        {&editorConVoci, "ListBoxOperazioniInconveniente"},
        {&editorConVoci, "ListBoxRicambiInconveniente"},
        {&finestraDi("TFormAggiungiOperazione"), "ListBoxListaOperazioniDisponibili"},
        {&finestraDi("TFormAggiungiRicambio"), "ListBoxListaRicambiDisponibili"},
        {&finestraDi("TFormTabellaCommessePerData"), "CheckListBoxCommessePerData"},
        {&finestraDi("TFormListaTutteCommesse"), "CheckListBoxListaCommesse"},
    };
    for (const auto& [f, nome] : liste) {
        const std::shared_ptr<QWidget> window = mostra(*f, main);
        auto* list = window->findChild<QAbstractItemView*>(QString::fromLatin1(nome));
        ASSERT_NE(list, nullptr) << nome;
        const int righe = list->model()->rowCount();
        ASSERT_GE(righe, 1) << nome;
        // The line highlighted and current: a whole line, of one cell in a list, of one cell
        // per column in a result table.
        const auto evidenziata = [list] {
            const QModelIndexList scelte = list->selectionModel()->selectedRows();
            const bool corrente =
                scelte.size() == 1 && list->currentIndex().row() == scelte.front().row() &&
                list->selectionModel()->selectedIndexes().size() ==
                    list->model()->columnCount();
            return corrente ? scelte.front().row()
                   : list->selectionModel()->hasSelection() ? -2
                                                            : -1;
        };

        list->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), list) << nome;
        EXPECT_FALSE(list->currentIndex().isValid()) << nome << ": a line framed as current";
        EXPECT_EQ(evidenziata(), -1) << nome;
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(evidenziata(), 0) << nome;
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(evidenziata(), righe - 1) << nome;
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(evidenziata(), 0) << nome;
        list->selectionModel()->clear();
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(evidenziata(), righe - 1) << nome << ": End with no line highlighted";
        list->selectionModel()->clear();
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(evidenziata(), 0) << nome << ": Up with no line highlighted";
        // A screen reader highlights a line without making it current: the keys start there.
        list->selectionModel()->clear();
        list->selectionModel()->select(list->model()->index(righe - 1, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(evidenziata(), std::max(righe - 2, 0)) << nome << ": Up from a line selected";
        QTest::keyClick(list, Qt::Key_Home);

        if (auto* risultati = qobject_cast<JobOrderResultWindow*>(window.get())) {
            risultati->ButtonModificaCommessa->click();
            EXPECT_EQ(risultati->CommessaDaModificare().FIDCommessaDMS,
                      main.CommessaSelezionata.FIDCommessaDMS)
                << nome;
        }
        window->hide();
    }
}

}  // namespace
