/*
 * Builds a settings dialog of two tab pages, fills it from the settings file when it is made, and
 * writes the six values back on "Salva" after a confirmation and a check that no needed field is
 * empty. The brand map holds codes as keys and names as values: the combo box lists the names, and
 * saving turns the chosen name back into a code through the function passed in. The order of calls
 * matters: the controls must exist before the file is read into them, and "Salva" writes nothing
 * unless every check passes. The dialog closes with Cancel through "Annulla" or Escape, and with
 * Ok only after a save.
 */
#include "ui/Configurazione.h"

#include "app/Settings.h"
#include "platform/IniFile.h"
#include "platform/Interaction.h"
#include "platform/Paths.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormConfigurazione::TFormConfigurazione(const MappaCodici& mapMarche,
                                         CodiceMarcaDaNome getCodiceMarca, QWidget* parent)
    : ModalDialog(QStringLiteral("Configurazione"), parent),
      MapMarche(mapMarche),
      getCodiceMarca_(std::move(getCodiceMarca)) {
    // Controls come first: both the size hint and the loading need the widgets. The client area
    // takes the hint's height and at least 420 pixels of width, so a hint of 380×250 becomes
    // 420×250.
    setObjectName(QStringLiteral("FormConfigurazione"));
    buildControls();
    setClientArea(sizeHint().expandedTo(QSize(420, 0)));
    // When the file is missing, a message is shown and the dialog opens with every field empty and
    // no brand chosen.
    caricaImpostazioni();
}

void TFormConfigurazione::buildControls() {
    auto* pagine = new QTabWidget(this);
    pagine->setObjectName(QStringLiteral("PageControlConfigurazione"));

    auto* generale = new QWidget;
    generale->setObjectName(QStringLiteral("Generale"));
    auto* campi = new QFormLayout(generale);
    // Through fieldLabel each field becomes the buddy of its label and takes the label's text as
    // the name a screen reader announces.
    const auto riga = [campi](const QString& etichetta, QWidget* campo) {
        campi->addRow(fieldLabel(etichetta, campo), campo);
    };
    EditUserFCA = lineEdit("EditUserFCA");
    riga(QStringLiteral("Nome Utente FCA:"), EditUserFCA);
    EditPasswordFCA = lineEdit("EditPasswordFCA");
    EditPasswordFCA->setEchoMode(QLineEdit::Password);
    EditPasswordFCA->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    riga(QStringLiteral("Password FCA:"), EditPasswordFCA);
    EditSincom = lineEdit("EditSincom");
    riga(QStringLiteral("Sincom:"), EditSincom);
    // The user may also type a brand; saving accepts only a listed one.
    ComboBoxMarcaAutorizzata = editableComboBox("ComboBoxMarcaAutorizzata");
    riga(QStringLiteral("Marca Autorizzata:"), ComboBoxMarcaAutorizzata);
    CheckBoxEnviroment = new QCheckBox(QStringLiteral("Abilita l'invio delle Commesse ad FCA"));
    CheckBoxEnviroment->setObjectName(QStringLiteral("CheckBoxEnviroment"));
    campi->addRow(CheckBoxEnviroment);
    pagine->addTab(generale, QStringLiteral("Generale"));

    auto* commesse = new QWidget;
    commesse->setObjectName(QStringLiteral("Commesse"));
    auto* opzioni = new QVBoxLayout(commesse);
    CheckBoxVisualizzaCommesseInviate =
        new QCheckBox(QStringLiteral("Gestisci le Commesse già inviate in precedenza "));
    CheckBoxVisualizzaCommesseInviate->setObjectName(
        QStringLiteral("CheckBoxVisualizzaCommesseInviate"));
    opzioni->addWidget(CheckBoxVisualizzaCommesseInviate);
    opzioni->addStretch();
    pagine->addTab(commesse, QStringLiteral("Commesse"));

    ButtonAnnulla = button("ButtonAnnulla", QStringLiteral("Annulla"));
    ButtonSalva = button("ButtonSalva", QStringLiteral("Salva"));
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(ButtonAnnulla);
    barra->addWidget(ButtonSalva);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagine);
    layout->addLayout(barra);
    // The chain starts at the tab bar and then runs through the fields of both pages in their
    // order on screen, ending on the two buttons.
    chainTabOrder({pagine, EditUserFCA, EditPasswordFCA, EditSincom, ComboBoxMarcaAutorizzata,
                   CheckBoxEnviroment, CheckBoxVisualizzaCommesseInviate, ButtonAnnulla,
                   ButtonSalva});

    closesWith(ButtonAnnulla, Cancel);
    bindEscape(ButtonAnnulla);
    onClick(ButtonSalva, &TFormConfigurazione::ButtonSalvaClick);
    // Only the user's clicks arrive here: the set-up's own ticking shows no message.
    connect(CheckBoxEnviroment, &QCheckBox::clicked, this,
            &TFormConfigurazione::CheckBoxEnviromentClick);
}

void TFormConfigurazione::caricaImpostazioni() {
    const IniFile impostazioni(Paths::settingsFile());
    if (!impostazioni.fileExists()) {
        interaction().showMessage(
            QStringLiteral("Errore"),
            QStringLiteral(
                "Non ho individuato il file di configurazione.\r\nNon posso continuare."));
        return;
    }
    const auto valore = [&](const char* key) {
        return impostazioni.readString(Settings::kSection, QString::fromLatin1(key));
    };
    EditUserFCA->setText(valore("UtenteDMS"));
    EditPasswordFCA->setText(valore("PasswordDMS"));
    EditSincom->setText(valore("CodiceOfficina"));
    // Only the exact text "production" ticks the box; a missing or different value leaves it
    // unticked, as anything but "true" does at the next line.
    CheckBoxEnviroment->setChecked(valore("Enviroment") == QLatin1String("production"));
    CheckBoxVisualizzaCommesseInviate->setChecked(valore("CommesseGiaInviate") ==
                                                  QLatin1String("true"));
    const QString marcaAutorizzata = valore("MarcaAutorizzata");
    // Stays -1 when no key matches the stored code.
    int scelta = -1;
    // Items are added in the map's iteration order. If the stored code is the key of the second
    // brand, scelta becomes 1 once that brand is added.
    for (auto marca = MapMarche.cbegin(); marca != MapMarche.cend(); ++marca) {
        ComboBoxMarcaAutorizzata->addItem(marca.value());
        if (marca.key() == marcaAutorizzata) {
            scelta = ComboBoxMarcaAutorizzata->count() - 1;
        }
    }
    // A code that is not among the brands leaves the list with no brand chosen.
    ComboBoxMarcaAutorizzata->setCurrentIndex(scelta);
}

// Reached only when the user clicks: ticking shows the notice, unticking shows nothing.
void TFormConfigurazione::CheckBoxEnviromentClick(bool ticked) {
    if (ticked) {
        interaction().showMessage(
            QStringLiteral("Info"),
            QStringLiteral("Abilitando questa funzione, le commesse che verranno inviate\r\n"
                           "potranno essere analizzate da FCA."));
    }
}

// A brand counts as chosen when the text in the box is one of the listed brand names.
bool TFormConfigurazione::marcaScelta() const {
    // The text must equal one of the listed items; an empty text fails even if an empty item is
    // listed.
    const QString testo = ComboBoxMarcaAutorizzata->currentText();
    return !testo.isEmpty() && ComboBoxMarcaAutorizzata->findText(testo, Qt::MatchExactly) >= 0;
}

QWidget* TFormConfigurazione::primoParametroMancante() const {
    // Only emptiness is checked: a field holding only spaces passes.
    for (QLineEdit* campo : {EditUserFCA, EditPasswordFCA, EditSincom}) {
        if (campo->text().isEmpty()) {
            return campo;
        }
    }
    return marcaScelta() ? nullptr : ComboBoxMarcaAutorizzata;
}

void TFormConfigurazione::ButtonSalvaClick() {
    // The question comes before the checks, so a "No" returns at once, with nothing checked,
    // nothing written and the dialog left open.
    if (!interaction().confirm(QStringLiteral("Vuoi salvare le modifiche applicate?"))) {
        return;
    }
    if (QWidget* mancante = primoParametroMancante()) {
        interaction().showMessage(QStringLiteral("Errore"),
                                  QStringLiteral("È necessario inserire tutti i parametri."));
        // May switch to the "Generale" page first, because all four checked fields sit on it.
        focusFailingField(mancante);
        return;
    }
    IniFile impostazioni(Paths::settingsFile());
    const auto scrivi = [&](const char* key, const QString& value) {
        impostazioni.writeString(Settings::kSection, QString::fromLatin1(key), value);
    };
    scrivi("UtenteDMS", EditUserFCA->text());
    scrivi("PasswordDMS", EditPasswordFCA->text());
    scrivi("CodiceOfficina", EditSincom->text());
    // The name shown in the box is turned back into its code, the same code that
    // caricaImpostazioni matches against the map's keys.
    scrivi("MarcaAutorizzata", getCodiceMarca_(ComboBoxMarcaAutorizzata->currentText()));
    // One of two fixed texts is written; only "production" ticks the box again when the dialog is
    // next opened.
    scrivi("Enviroment", CheckBoxEnviroment->isChecked() ? QStringLiteral("production")
                                                         : QStringLiteral("goldmain"));
    scrivi("CommesseGiaInviate", CheckBoxVisualizzaCommesseInviate->isChecked()
                                     ? QStringLiteral("true")
                                     : QStringLiteral("false"));
    // The file is saved before the dialog is asked to close with Ok.
    impostazioni.save();
    closeWhenHandlerEnds(Ok);
}
