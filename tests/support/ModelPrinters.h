/*
 * PrintTo overloads that gtest finds for these model types, so a failed comparison prints their
 * key fields instead of raw bytes.
 */
#pragma once

#include "model/ClassOperazione.h"
#include "model/ClassRicambio.h"
#include "model/DettagliCommessa.h"
#include "support/QtPrinters.h"

#include <ostream>

// Readable failures.
inline void PrintTo(const TOperazione& o, std::ostream* out) {
    *out << "{" << o.FIdOperazione << ", " << o.Fprezzo.toStdString() << ", "
         << o.Fcodice.toStdString() << ", " << o.Fdescrizione.toStdString() << ", "
         << QString(o.FcodiceACarico).toStdString() << ", " << o.FIdInconveniente << "}";
}
// Prints the part's id, code, description, charge code and the id of its fault, in that order.
inline void PrintTo(const TRicambio& r, std::ostream* out) {
    *out << "{" << r.FIdRicambio << ", " << r.FCodiceRicambio.toStdString() << ", "
         << r.FDescrizione.toStdString() << ", " << QString(r.FCodiceACarico).toStdString() << ", "
         << r.FIdInconveniente << "}";
}
// Prints only the plate, chassis, company name, fiscal code and whether the order was sent; other
// fields are left out of the output.
inline void PrintTo(const DettagliCommessa& d, std::ostream* out) {
    *out << "{" << d.targa.toStdString() << ", " << d.telaio.toStdString() << ", "
         << d.ragioneSociale.toStdString() << ", " << d.codiceFiscale.toStdString() << ", "
         << (d.inviata ? "inviata" : "non inviata") << "}";
}
