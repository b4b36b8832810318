#pragma once

#include "print/DatiStampa.h"
#include "print/Sheet.h"

// The job order the customer signs, "Commessa di lavoro": workshop, job order, customer,
// vehicle, each complaint with its operations and parts, the total of the operations'
// prices and the two signatures.
Sheet foglioCommessa(const DatiStampa& dati);
