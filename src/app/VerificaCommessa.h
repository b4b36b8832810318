#pragma once

#include <QList>
#include <QString>
#include <optional>

// The texts of the main window that a job order must have before it is stored.
struct DatiCommessaDaVerificare {
    QString targa;
    QString marca;
    QString mvs;
    QString telaio;
    QString codiceOfficina;
    QString mercato;
    QString descrizione;
    QString ragioneSociale;
    QString tipoCliente;
    QString codiceFiscale;
    QString idCliente;
    // False when the market text is stored with the job order and names no listed market:
    // its code would be empty.
    bool mercatoInElenco = true;
    // False when the brand text is stored over a stored vehicle's and names no listed brand:
    // the vehicle would lose its brand code.
    bool marcaInElenco = true;
};

// The fields of the main window the checks look at.
enum class CampoCommessa {
    Targa,
    Marca,
    MVS,
    Telaio,
    Descrizione,
    CodiceOfficina,
    Mercato,
    RagioneSociale,
    TipoCliente,
    CodiceFiscale,
    IdCliente,
};

// A refusal of the checks: its message, and the field to correct (of an empty group, the
// first empty field in the window's order).
struct ErroreCommessa {
    QString messaggio;
    CampoCommessa campo;

    friend bool operator==(const ErroreCommessa&, const ErroreCommessa&) = default;
};

// The window's checks in three groups, always all three, in the order vehicle, job order,
// customer: for each group that fails, its first failing rule. Empty when the data may be
// stored. Only emptiness and lengths are checked, counted in characters, and that a market
// to store is listed.
QList<ErroreCommessa> erroriDatiCommessa(const DatiCommessaDaVerificare& dati,
                                         bool descrizioneRichiesta);

// The vehicle group alone, for the vehicle of a stored job order that is stored again.
std::optional<ErroreCommessa> erroreDatiVeicolo(const DatiCommessaDaVerificare& dati);
