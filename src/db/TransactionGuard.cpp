#include "db/TransactionGuard.h"

#include "db/SQLConnection.h"

TransactionGuard::TransactionGuard(TSQLConnection& connection) : connection_(connection) {
    EngineConnection& engine = connection_.engine();
    outermost_ = !engine.inTransaction();
    if (outermost_) {
        // The write lock first, so that waiting for another desk happens before anything is
        // written rather than half-way through.
        try {
            engine.execute(engine.dialect().inizioScrittura);
        } catch (...) {
            // A wait that ran out may leave the transaction begun: it must not stay open.
            engine.rollbackQuietly();
            throw;
        }
    }
}

TransactionGuard::~TransactionGuard() {
    if (outermost_ && !finished_) {
        connection_.engine().rollbackQuietly();
    }
}

void TransactionGuard::commit() {
    if (outermost_ && !finished_) {
        connection_.executeDirect(QStringLiteral("COMMIT;"));
    }
    finished_ = true;
}
