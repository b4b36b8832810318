-- Tavorno database schema, version 1, for SQLite and PostgreSQL alike.
-- The program never runs this file: `tavorno-admin init-db` prepares a database from it,
-- and `tavorno-admin check-db` compares a database against it. What the engines write
-- differently stands in braces and is filled in from the engine's dialect (SqlDialect):
-- chiave, an id the database assigns, always larger than every id the table ever held;
-- intero, a 64-bit whole number; oggi, the local date as YYYY-MM-DD; versione, the
-- statement that marks the schema's version, where the engine has one.
--
-- Customer ids are text with leading zeros in Cliente and bare numbers in Scheda and
-- Commessa. Deleting a Scheda row removes its job order, the complaints and their
-- operations and parts through the cascading foreign keys. Every text column gives back
-- exactly the text written into it.

{versione}

CREATE TABLE Mercati (
    MarketCode {intero} NOT NULL PRIMARY KEY,
    Descrizione TEXT NOT NULL
);
CREATE INDEX IX_Mercati_Descrizione ON Mercati (Descrizione);

CREATE TABLE Marche (
    Code TEXT NOT NULL PRIMARY KEY,
    Descrizione TEXT NOT NULL
);
CREATE INDEX IX_Marche_Descrizione ON Marche (Descrizione);

CREATE TABLE TipoIntervento (
    IdTipoIntervento TEXT NOT NULL PRIMARY KEY CHECK (length(IdTipoIntervento) = 1),
    NomeTipoIntervento TEXT NOT NULL
);
CREATE INDEX IX_TipoIntervento_Nome ON TipoIntervento (NomeTipoIntervento);

CREATE TABLE CodiceACarico (
    IdCodiceACarico TEXT NOT NULL PRIMARY KEY CHECK (length(IdCodiceACarico) = 1),
    NomeCodiceACarico TEXT NOT NULL
);
CREATE INDEX IX_CodiceACarico_Nome ON CodiceACarico (NomeCodiceACarico);

CREATE TABLE Cliente (
    IdCliente TEXT NOT NULL PRIMARY KEY,
    RagioneSociale TEXT,
    TipoCliente TEXT,
    CodiceFiscale TEXT,
    DataOraCessionePrivacy TEXT,
    PrivacyMarketingFCA {intero} NOT NULL DEFAULT 0,
    Privacy3thFCA {intero} NOT NULL DEFAULT 0,
    PrivacyProfilingFCA {intero} NOT NULL DEFAULT 0,
    PrivacyMarketingDealer {intero} NOT NULL DEFAULT 0,
    Privacy3thDealer {intero} NOT NULL DEFAULT 0,
    PrivacyProfilingDealer {intero} NOT NULL DEFAULT 0
);

CREATE TABLE Veicolo (
    IdVeicolo {chiave},
    Targa TEXT,
    CodiceMarca TEXT,
    MVS TEXT,
    Telaio TEXT
);
CREATE INDEX IX_Veicolo_Targa ON Veicolo (Targa);

CREATE TABLE Scheda (
    IdScheda {chiave},
    CodiceScheda TEXT,
    IdCliente {intero},
    IdVeicolo {intero}
);
CREATE INDEX IX_Scheda_CodiceScheda ON Scheda (CodiceScheda);

-- DataCommessa is the local calendar date of the insert.
CREATE TABLE Commessa (
    IDCommessaDMS {chiave},
    IdScheda {intero} REFERENCES Scheda (IdScheda) ON DELETE CASCADE,
    DescrizioneCommessa TEXT,
    DataCommessa TEXT NOT NULL DEFAULT {oggi},
    MarketCode {intero},
    IdCliente {intero},
    IdVeicolo {intero},
    StatoInvio {intero} NOT NULL DEFAULT 0
);
CREATE INDEX IX_Commessa_IdScheda ON Commessa (IdScheda);
CREATE INDEX IX_Commessa_DataCommessa ON Commessa (DataCommessa);

CREATE TABLE Inconveniente (
    IdInconveniente {chiave},
    IdCommessa {intero} REFERENCES Commessa (IDCommessaDMS) ON DELETE CASCADE,
    Descrizione TEXT,
    CodiceACarico TEXT,
    TipoIntervento TEXT
);
CREATE INDEX IX_Inconveniente_IdCommessa ON Inconveniente (IdCommessa);

CREATE TABLE Operazione (
    IdOperazione {chiave},
    Prezzo TEXT,
    CodiceOperazione TEXT,
    Descrizione TEXT,
    CodiceACarico TEXT,
    IdInconveniente {intero} REFERENCES Inconveniente (IdInconveniente) ON DELETE CASCADE
);
CREATE INDEX IX_Operazione_IdInconveniente ON Operazione (IdInconveniente);

CREATE TABLE Ricambio (
    IdRicambio {chiave},
    CodiceRicambio TEXT,
    Descrizione TEXT,
    CodiceACarico TEXT,
    IdInconveniente {intero} REFERENCES Inconveniente (IdInconveniente) ON DELETE CASCADE
);
CREATE INDEX IX_Ricambio_IdInconveniente ON Ricambio (IdInconveniente);
