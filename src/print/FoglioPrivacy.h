#pragma once

#include "print/DatiStampa.h"
#include "print/Sheet.h"

#include <QString>

// The consent form the customer signs, "Consenso al trattamento dei dati personali": the
// customer, the dealer's notice, the six consents in their two groups, each "Acconsento" or
// "Non acconsento" ticked as stored, when they were recorded, the date and the signature.
Sheet foglioPrivacy(const DatiStampa& dati, const QString& informativa);

// The stored time of the consents (YYYY-MM-DD HH:MM:SS, the database's universal time) as
// the workstation's local time, dd/MM/yyyy HH:mm:ss; "non ancora registrato" when empty, and
// any other text as it is.
QString momentoDeiConsensi(const QString& memorizzato);
