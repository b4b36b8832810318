// The main window's controls: names, captions, limits, initial states and tab order.

#include "ui/Tavorno.h"

#include "ui/ChosenLines.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Wide enough to show `characters` digits without scrolling.
void fitDigits(QLineEdit* control, int characters) {
    // The width is that of a run of `characters` zeros in the control's own font, plus 16 pixels
    // of room for the edit's frame and inner margins. For example, 8 zeros at 7 pixels each give
    // 56, so the minimum width is 72.
    const int digits = control->fontMetrics().horizontalAdvance(QString(characters, u'0'));
    control->setMinimumWidth(digits + 16);
}

QLabel* panelTitle(const QString& text) {
    // The bold font is a copy of the label's own font, so its family and size stay those the label
    // inherits. The label has no parent until a layout places it.
    auto* title = new QLabel(text);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

QFrame* panel(const char* name) {
    auto* frame = named(new QFrame, name);
    // StyledPanel gives the frame the look the current style uses for panels, which sets the
    // client and vehicle boxes apart.
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The grid of a panel, with narrow margins so that the labels keep their whole text.
QGridLayout* panelGrid(QFrame* panel) {
    // Creating the grid with the panel as its parent makes it the panel's layout. Its margins are
    // 8 pixels left and right and 6 top and bottom.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    return grid;
}

// The picture of the settings button, a gear, drawn here: the style's stock picture would
// first search the desktop's icon theme, which alone takes a tenth of the start-up.
QIcon settingsPicture(const QColor& ink) {
    // The icon holds a 16-pixel and a 32-pixel drawing of the same gear, so it has a sharp picture
    // at both sizes.
    QIcon picture;
    for (const int side : {16, 32}) {
        QPixmap pixmap(side, side);
        // The pixmap is cleared to transparent before painting, so that only the gear shows.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn on 16 units around the centre, whatever the size.
        painter.translate(side / 2.0, side / 2.0);
        // With this scale one unit is side/16 pixels. At 32 pixels the wheel's radius of 5.5 units
        // becomes 11 pixels.
        painter.scale(side / 16.0, side / 16.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // A wheel with eight teeth...
        painter.drawEllipse(QPointF(0, 0), 5.5, 5.5);
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Each tooth is a 3 by 3 square from -7.5 to -4.5 above the centre, so it overlaps the
            // wheel of radius 5.5 by one unit and joins it. Eight turns of 45 degrees add up to
            // 360, so the painter ends as it began.
            painter.drawRect(QRectF(-1.5, -7.5, 3, 3));
            painter.rotate(45);
        }
        // ... and a hole through its middle.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // In Clear mode this ellipse erases instead of painting, so a transparent hole of radius
        // 2.5 goes through the wheel.
        painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
        // Painting is ended before the pixmap goes into the icon, so the icon gets the finished
        // drawing.
        painter.end();
        picture.addPixmap(pixmap);
    }
    return picture;
}

}  // namespace

void TFormTavorno::buildControls() {
    // The header, the two tab pages and the bottom bar must all be built before setTabOrder runs,
    // because the tab order names controls that each builder assigns.
    useWindowFont(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildHeader());
    PageControlCommessa = named(new QTabWidget, "PageControlCommessa");
    Veicolo = named(buildVehicleCustomerPage(), "Veicolo");
    Inconvenienti = named(buildComplaintsPage(), "Inconvenienti");
    PageControlCommessa->addTab(Veicolo, QStringLiteral("Veicolo / Cliente"));
    PageControlCommessa->addTab(Inconvenienti, QStringLiteral("Inconvenienti"));
    // The window opens on the "Veicolo / Cliente" page.
    PageControlCommessa->setCurrentIndex(0);
    // A stretch factor of 1 gives the tab widget all spare height, while the header and the bottom
    // bar keep their natural heights.
    layout->addWidget(PageControlCommessa, 1);
    layout->addWidget(buildBottomBar());
    setTabOrder();
}

QWidget* TFormTavorno::buildHeader() {
    EditDescrizioneCommessa = lineEdit("EditDescrizioneCommessa", 255);
    EditDescrizioneCommessa->setToolTip(QStringLiteral(
        "Nome descrittivo della Commessa corrente, è utile nel momento in cui servirà "
        "individuarla tramite la ricerca."));
    ButtonConfigurazione = iconButton("ButtonConfigurazione", QStringLiteral("Configurazione..."));
    ButtonConfigurazione->setIcon(settingsPicture(palette().color(QPalette::ButtonText)));
    EditIDCommessaDMS = lineEdit("EditIDCommessaDMS", 9);
    // The DMS id is never typed here: a new job order's save shows the id the store returned.
    EditIDCommessaDMS->setEnabled(false);
    EditCodiceScheda = lineEdit("EditCodiceScheda", 0);
    EditCodiceScheda->setEnabled(false);
    // The job card code is both disabled and read-only, so it can be neither focused nor changed.
    EditCodiceScheda->setReadOnly(true);
    EditCodiceOfficina = lineEdit("EditCodiceOfficina", 7);
    EditCodiceOfficina->setEnabled(false);
    // The field is made wide enough for eight zeros.
    fitDigits(EditCodiceOfficina, 8);
    ComboBoxCodiceMercato = editableComboBox("ComboBoxCodiceMercato");
    ButtonCercaCommessePerData =
        button("ButtonCercaCommessePerData", QStringLiteral("Cerca Commesse..."));

    auto* idLabel = fieldLabel(QStringLiteral("ID Commessa DMS:"), EditIDCommessaDMS);
    // The labels of the two disabled fields are disabled too, so they look greyed out like their
    // fields.
    idLabel->setEnabled(false);
    auto* schedaLabel = fieldLabel(QStringLiteral("Sk. Lavoro"), EditCodiceScheda);
    schedaLabel->setEnabled(false);

    auto* header = new QWidget;
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 4);
    grid->addWidget(fieldLabel(QStringLiteral("Descrizione Commessa:"), EditDescrizioneCommessa), 0, 0);
    // The description with its mark spans columns 1 to 5, leaving column 6 for the settings
    // button.
    grid->addLayout(withMandatoryMark(EditDescrizioneCommessa), 0, 1, 1, 5);
    grid->addWidget(ButtonConfigurazione, 0, 6);
    grid->addWidget(idLabel, 1, 0);
    grid->addWidget(EditIDCommessaDMS, 1, 1);
    grid->addWidget(schedaLabel, 1, 2, Qt::AlignRight);
    grid->addWidget(EditCodiceScheda, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Codice Officina:"), EditCodiceOfficina), 1, 4,
                    Qt::AlignRight);
    grid->addLayout(withMandatoryMark(EditCodiceOfficina), 1, 5);
    grid->addWidget(fieldLabel(QStringLiteral("Codice Mercato:"), ComboBoxCodiceMercato), 2, 0);
    grid->addLayout(withMandatoryMark(ComboBoxCodiceMercato), 2, 1, 1, 3);
    grid->addWidget(ButtonCercaCommessePerData, 2, 4, 1, 3, Qt::AlignRight);
    // The grid's spare width is shared 2:2:1 among columns 1, 3 and 5. For example, 100 spare
    // pixels give 40, 40 and 20.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    return header;
}

QWidget* TFormTavorno::buildVehicleCustomerPage() {
    EditRagioneSociale = lineEdit("EditRagioneSociale", 60);
    ComboBoxTipoCliente = editableComboBox("ComboBoxTipoCliente");
    ComboBoxTipoCliente->addItems({QStringLiteral("Cliente Privato"), QStringLiteral("Azienda")});
    // Index -1 leaves the box empty at start. An empty or typed text differs from item 0, "Cliente
    // Privato", so codiceTipoCliente turns it into "N".
    ComboBoxTipoCliente->setCurrentIndex(-1);
    // The box widens to fit its longest item.
    ComboBoxTipoCliente->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EditCFPIVA = lineEdit("EditCFPIVA", 16);
    fitDigits(EditCFPIVA, 16);
    EditIDClienteDMS = lineEdit("EditIDClienteDMS", 50);
    // The client id comes only from "Valorizza" or the store. While that button is enabled, a
    // refused id sends the focus to the button instead of the field.
    EditIDClienteDMS->setEnabled(false);
    fitDigits(EditIDClienteDMS, 7);
    ButtonValorizzaIDClienteDMS =
        button("ButtonValorizzaIDClienteDMS", QStringLiteral("Valorizza"));
    // "Valorizza" starts disabled. Its own handler disables it again once it has filled in a
    // number.
    ButtonValorizzaIDClienteDMS->setEnabled(false);
    ButtonPrivacyCliente = button("ButtonPrivacyCliente", QStringLiteral("Privacy Cliente..."));

    auto* cliente = panel("PanelClienteCommessa");
    auto* clienteGrid = panelGrid(cliente);
    // The title spans all four columns of the client grid.
    clienteGrid->addWidget(panelTitle(QStringLiteral("CLIENTE:")), 0, 0, 1, 4);
    clienteGrid->addWidget(fieldLabel(QStringLiteral("Cognome/Ragione Sociale:"), EditRagioneSociale), 1,
                           0);
    clienteGrid->addLayout(withMandatoryMark(EditRagioneSociale), 1, 1, 1, 3);
    clienteGrid->addWidget(fieldLabel(QStringLiteral("Tipo Cliente:"), ComboBoxTipoCliente), 2, 0);
    clienteGrid->addLayout(withMandatoryMark(ComboBoxTipoCliente), 2, 1);
    clienteGrid->addWidget(fieldLabel(QStringLiteral("Codice Fiscale / P. Iva:"), EditCFPIVA), 2, 2,
                           Qt::AlignRight);
    clienteGrid->addLayout(withMandatoryMark(EditCFPIVA), 2, 3);
    clienteGrid->addWidget(fieldLabel(QStringLiteral("Identificativo Cliente DMS:"), EditIDClienteDMS),
                           3, 0);
    // The id field stretches and "Valorizza" keeps its natural width, so both share the single
    // cell at row 3, column 1.
    auto* idRow = new QHBoxLayout;
    idRow->addLayout(withMandatoryMark(EditIDClienteDMS), 1);
    idRow->addWidget(ButtonValorizzaIDClienteDMS);
    clienteGrid->addLayout(idRow, 3, 1);
    clienteGrid->addLayout(withMandatoryMark(ButtonPrivacyCliente), 3, 3);
    clienteGrid->setColumnStretch(1, 1);
    clienteGrid->setColumnStretch(3, 1);

    // This label starts empty. With stretch 1 it takes the rest of the title row after "VEICOLO:".
    LabelMarcaModelloVeicolo = named(new QLabel, "LabelMarcaModelloVeicolo");
    EditTarga = lineEdit("EditTarga", 10);
    ComboBoxMarche = editableComboBox("ComboBoxMarche");
    // The list drops down while the user types, with the brands that begin with the text.
    ComboBoxMarche->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // Matching ignores case, so lower-case typing still finds names stored in capitals.
    ComboBoxMarche->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    EditMVS = lineEdit("EditMVS", 7);
    EditTelaio = lineEdit("EditTelaio", 8);

    auto* veicolo = panel("PanelVeicoloCommessa");
    auto* veicoloGrid = panelGrid(veicolo);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(panelTitle(QStringLiteral("VEICOLO:")));
    titleRow->addWidget(LabelMarcaModelloVeicolo, 1);
    veicoloGrid->addLayout(titleRow, 0, 0, 1, 4);
    veicoloGrid->addWidget(fieldLabel(QStringLiteral("Targa:"), EditTarga), 1, 0);
    veicoloGrid->addLayout(withMandatoryMark(EditTarga), 1, 1);
    veicoloGrid->addWidget(fieldLabel(QStringLiteral("Marca:"), ComboBoxMarche), 1, 2, Qt::AlignRight);
    veicoloGrid->addLayout(withMandatoryMark(ComboBoxMarche), 1, 3);
    veicoloGrid->addWidget(fieldLabel(QStringLiteral("MVS:"), EditMVS), 2, 0);
    veicoloGrid->addLayout(withMandatoryMark(EditMVS), 2, 1);
    veicoloGrid->addWidget(fieldLabel(QStringLiteral("Telaio:"), EditTelaio), 2, 2, Qt::AlignRight);
    veicoloGrid->addLayout(withMandatoryMark(EditTelaio), 2, 3);
    veicoloGrid->setColumnStretch(1, 1);
    veicoloGrid->setColumnStretch(3, 1);

    auto* note = new QLabel(QStringLiteral("* = Campo Obbligatorio"));
    note->setObjectName(QStringLiteral("LabelCampoObbligatorio"));
    showInRed(note);
    QFont small = note->font();
    // At 7 points, the note on mandatory fields stays smaller than the fields it explains.
    small.setPointSize(7);
    note->setFont(small);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(cliente);
    column->addWidget(veicolo);
    // The stretch keeps both panels at the top of the page and pushes the note to the bottom
    // right.
    column->addStretch();
    column->addWidget(note, 0, Qt::AlignRight);
    return page;
}

QWidget* TFormTavorno::buildComplaintsPage() {
    ListBoxInconvenienti = listOfLines("ListBoxInconvenienti");
    ListBoxInconvenienti->setAccessibleName(QStringLiteral("Inconvenienti"));
    QFont listFont = ListBoxInconvenienti->font();
    // The complaint descriptions are shown at 12 points, larger than the window's other text.
    listFont.setPointSize(12);
    ListBoxInconvenienti->setFont(listFont);
    ButtonAggiungiInconveniente =
        button("ButtonAggiungiInconveniente", QStringLiteral("Aggiungi Inconveniente..."));
    ButtonModificaInconveniente =
        button("ButtonModificaInconveniente", QStringLiteral("Modifica Inconveniente..."));
    ButtonRimuoviInconveniente =
        button("ButtonRimuoviInconveniente", QStringLiteral("Rimuovi Inconveniente"));
    auto* line = new QFrame;
    // A sunken horizontal line sets "Rimuovi", which deletes from the database at once, apart from
    // the add and modify buttons.
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ButtonAggiungiInconveniente);
    buttons->addWidget(ButtonModificaInconveniente);
    buttons->addWidget(line);
    buttons->addWidget(ButtonRimuoviInconveniente);
    // The stretch keeps the buttons together at the top of their column.
    buttons->addStretch();

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    // With stretch 1 the list takes all the width the button column leaves.
    row->addWidget(ListBoxInconvenienti, 1);
    row->addLayout(buttons);
    return page;
}

QWidget* TFormTavorno::buildBottomBar() {
    ButtonChiudi = button("ButtonChiudi", QStringLiteral("Chiudi"));
    ButtonStampa = button("ButtonStampa", QStringLiteral("Stampa..."));
    // "Stampa..." starts disabled.
    ButtonStampa->setEnabled(false);
    ButtonGeneraXMLOdierno = button("ButtonGeneraXMLOdierno", QStringLiteral("Genera XML Odierno"));
    ButtonSalvaDatiCommessa = button("ButtonSalvaDatiCommessa", QStringLiteral("Salva Commessa"));

    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(ButtonChiudi);
    // The stretch keeps "Chiudi" alone on the left and the three action buttons together on the
    // right.
    row->addStretch();
    row->addWidget(ButtonStampa);
    row->addWidget(ButtonGeneraXMLOdierno);
    row->addWidget(ButtonSalvaDatiCommessa);
    return bar;
}

void TFormTavorno::setTabOrder() {
    // Focus moves through the header, then the tab bar, then both pages' fields in page order,
    // then the bottom bar. On the complaints page the buttons come before the list. Every control
    // named here must already exist, which buildControls ensures by calling this last.
    const QList<QWidget*> order = {EditDescrizioneCommessa,
                                   EditIDCommessaDMS,
                                   EditCodiceScheda,
                                   EditCodiceOfficina,
                                   ComboBoxCodiceMercato,
                                   ButtonConfigurazione,
                                   ButtonCercaCommessePerData,
                                   PageControlCommessa,
                                   EditRagioneSociale,
                                   ComboBoxTipoCliente,
                                   EditCFPIVA,
                                   EditIDClienteDMS,
                                   ButtonValorizzaIDClienteDMS,
                                   ButtonPrivacyCliente,
                                   EditTarga,
                                   ComboBoxMarche,
                                   EditMVS,
                                   EditTelaio,
                                   ButtonAggiungiInconveniente,
                                   ButtonModificaInconveniente,
                                   ButtonRimuoviInconveniente,
                                   ListBoxInconvenienti,
                                   ButtonChiudi,
                                   ButtonStampa,
                                   ButtonGeneraXMLOdierno,
                                   ButtonSalvaDatiCommessa};
    chainTabOrder(order);
}
