#pragma once

#include <QString>

// What the result lists show of a job order beside its own fields, and what "Trova:" looks
// in besides them: the plate and chassis of its vehicle, the name and the fiscal code or VAT
// number of its customer, and whether it was sent. Empty texts where the vehicle or the
// customer row is missing.
struct DettagliCommessa {
    QString targa;
    QString telaio;
    QString ragioneSociale;
    QString codiceFiscale;
    bool inviata = false;

    friend bool operator==(const DettagliCommessa&, const DettagliCommessa&) = default;
};
