"""The service advisor's day through the real program under a virtual screen, driven from
outside as a screen reader sees it: every control found by its accessible name on the
accessibility bus, every button pressed through its action, every question read and
answered. The same road as the window tests' acceptance test: the demo job card, three
complaints with picked, new and moved operations and parts, one changed and one removed,
the consents, the export of the day to the uploader, the job order found again by date, and
an earlier job order found by its plate and job card with "Trova:" and sent from the full
list. What counts is what ends up
in the database, the export documents and the uploader's outbox.

Run inside `dbus-run-session` (tests/CMakeLists.txt does): it starts its own virtual screen
and accessibility bus, and exits non-zero on the first step that goes wrong, saying which.
"""

import argparse
import datetime
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "a11y"))

MAIN_WINDOW = "Tavorno 1.0.0.5"
EDITOR = "Gestione Inconveniente"
OPERATIONS = "OPERAZIONI dell'Inconveniente"
PARTS = "RICAMBI dell'Inconveniente"
QUESTION = "Domanda:"

NEW_COMPLAINT = "Vuoi davvero aggiungere questo Inconveniente?"
CHANGED_COMPLAINT = ("Verranno salvate tutte le modifiche apportate a questo Inconveniente\r\n"
                     "e a tutte le Operazioni/Ricambi. Vuoi continuare?")
REMOVE_COMPLAINT = "Vuoi eliminare definitivamente questo Inconveniente?"
MOVE_TO_PARTS = ('Vuoi davvero spostare l\'Operazione "C550401: DIAGNOSI SPIA AVARIA MOTORE: '
                 'VERIFICA CENTRALINA" nella lista dei Ricambi?')
TODAYS_EXPORT = "Verranno generate e spedite TUTTE le Commesse create oggi.\r\nVuoi continuare?"
CHECKED_EXPORT = "Verranno generate e spedite TUTTE le Commesse selezionate.\r\nVuoi continuare?"
SEND_NOW = "Vuoi spedire ora tutte le commesse generate?"
EXPORTED = "XML generato con successo!"
CLOSE = "Vuoi davvero chiudere senza salvare la commessa?"
HEADINGS = ["Data", "N. Commessa", "Scheda", "Targa", "Cliente", "Codice Cliente", "Inviata",
            "Descrizione"]

NAMESPACE = {"dms": "http://services.korvadex.it/Quomix/DmsToQuomix_v4"}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def check_equal(found, expected, what):
    if found != expected:
        raise Failure(f"{what}:\n  expected {expected!r}\n  found    {found!r}")


class WorkingFolder:
    """A working folder as the dealer's IT prepares it, with the demo job card waiting in the
    DMS folder, the uploader stand-in, and one job order stored yesterday."""

    def __init__(self, arguments):
        self.path = Path(tempfile.mkdtemp(prefix="tavorno-giornata-"))
        (self.path / "STAMPA").mkdir()
        (self.path / "KORVADEX.ini").write_text(
            "[Params]\nDBPath=KORVADEX.db\nCodiceOfficina=0123456\napi-key=chiave-prova\n"
            "UtenteDMS=officina.prova\nPasswordDMS=password-prova\nMarcaAutorizzata=50\n"
            "Enviroment=goldmain\nCommesseGiaInviate=false\nPiva=01234567890\n"
            "CartellaDMS=STAMPA\n")
        subprocess.run([arguments.admin, "init-db", str(self.database)], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy(arguments.card, self.path / "STAMPA" / "DOCT.ini")
        (self.path / "Marlquist").mkdir()
        shutil.copy(arguments.sendavo, self.path / "Marlquist" / "Sendavo")
        self.yesterdays = self._store_yesterdays_job_order()

    @property
    def database(self):
        return self.path / "KORVADEX.db"

    @property
    def export(self):
        return self.path / "STAMPA" / "KORVADEX.XML"

    @property
    def outbox(self):
        return self.path / "Marlquist" / "outbox" / "goldmain"

    def _store_yesterdays_job_order(self):
        yesterday = (datetime.date.today() - datetime.timedelta(days=1)).isoformat()
        with sqlite3.connect(self.database) as db:
            db.executescript(
                "INSERT INTO Veicolo (Targa, CodiceMarca, MVS, Telaio) VALUES "
                "('AB123CD', '60', '1690AXB', '12345678');"
                "INSERT INTO Cliente (IdCliente, RagioneSociale, TipoCliente, CodiceFiscale) "
                "VALUES ('00012', 'Rossi Mario', 'S', 'RSSMRA80A01H501U');"
                "INSERT INTO Scheda (CodiceScheda, IdCliente, IdVeicolo) VALUES ('SK1', 12, 1);")
            db.execute(
                "INSERT INTO Commessa (IdScheda, DescrizioneCommessa, DataCommessa, MarketCode, "
                "IdCliente, IdVeicolo, StatoInvio) VALUES (1, 'Revisione di ieri', ?, 380, 12, "
                "1, 0)", (yesterday,))
            job_order = db.execute("SELECT MAX(IDCommessaDMS) FROM Commessa").fetchone()[0]
            db.execute("INSERT INTO Inconveniente (IdCommessa, Descrizione, CodiceACarico, "
                       "TipoIntervento) VALUES (?, 'Rumore n. 1', 'C', 'M')", (job_order,))
            db.execute("INSERT INTO Operazione (Prezzo, CodiceOperazione, Descrizione, "
                       "CodiceACarico, IdInconveniente) VALUES ('45,5', 'OP1', 'Controllo', 'C', "
                       "(SELECT MAX(IdInconveniente) FROM Inconveniente))")
        return str(job_order)

    def rows(self, sql, *values):
        with sqlite3.connect(self.database) as db:
            return ["|".join(str(v) for v in row) for row in db.execute(sql, values)]

    def received(self):
        """The documents the uploader stand-in has received, oldest first."""
        if not self.outbox.is_dir():
            return []
        return [p.read_bytes() for p in sorted(self.outbox.glob("*.XML"))]

    def receipts(self):
        return len(list(self.outbox.glob("*.json"))) if self.outbox.is_dir() else 0


class AdvisorsDay:
    def __init__(self, reader, folder):
        self.reader = reader
        self.folder = folder

    # The main window's hands

    @property
    def main(self):
        return self.reader.window(MAIN_WINDOW)

    def press(self, window, name):
        self.reader.press(self.reader.control(window, "push button", name))

    def page(self, name):
        self.reader.press(self.reader.control(self.main, "page tab", name))

    def type_into(self, window, name, text):
        self.reader.type_into(self.reader.control(window, "text", name), text)

    def yes(self, question):
        self.reader.answer(QUESTION, question, "Si")

    # The complaint editor's hands

    def side(self, editor, list_name):
        """The operations' or the parts' half of the editor, named like its list: the list
        and the buttons of the same captions as the other half's."""
        return self.reader.control(editor, "filler", list_name)

    def pick(self, editor, list_name, dialog_title, line, charge, code=None, price=None):
        """The "Aggiungi..." of one side: the offered line picked, its fields completed,
        then "Seleziona"."""
        self.press(self.side(editor, list_name), "Aggiungi...")
        dialog = self.reader.window(dialog_title)
        self.reader.select_line(self.offered(dialog), line)
        self.complete(dialog, charge, code, price)
        self.press(dialog, "Seleziona")
        self.reader.gone(dialog_title)

    def offered(self, dialog):
        return next(child for child in dialog if child.getRoleName() == "list")

    def complete(self, dialog, charge, code=None, price=None):
        if code is not None:
            self.type_into(dialog, "Cod. Operazione", code)
        if price is not None:
            self.type_into(dialog, "Prezzo", price)
        self.reader.choose(self.reader.control(dialog, "combo box", "A carico di"), charge)

    def name_complaint(self, editor, name, kind=None, charge=None):
        self.type_into(editor, "Nome Inconveniente", name)
        if kind is not None:
            self.reader.choose(self.reader.control(editor, "combo box", "Tipologia"), kind)
            self.reader.choose(self.reader.control(editor, "combo box", "Codice a Carico"),
                               charge)

    def confirm_complaint(self, editor, question):
        self.press(editor, "Conferma")
        self.yes(question)
        self.reader.gone(EDITOR)

    def new_complaint(self, name, fill):
        self.page("Inconvenienti")
        self.press(self.main, "Aggiungi Inconveniente...")
        editor = self.reader.window(EDITOR)
        fill(editor)
        self.name_complaint(editor, name, "Meccanica", "Cliente")
        self.confirm_complaint(editor, NEW_COMPLAINT)

    def complaints(self):
        return self.reader.lines(self.reader.control(self.main, "list", "Inconvenienti"))

    def select_complaint(self, name):
        self.reader.select_line(self.reader.control(self.main, "list", "Inconvenienti"), name)

    # The road

    def take_over_the_job_card(self):
        main = self.main
        check_equal(self.reader.text(self.reader.control(main, "text", "Targa")), "GE482LT",
                    "the demo card's plate in the main window")
        self.type_into(main, "Descrizione Commessa", "Tagliando e freni")
        self.type_into(main, "MVS", "3120BXA")

    def first_complaint(self):
        def operations_and_parts(editor):
            self.pick(editor, OPERATIONS, "Aggiungi Operazione",
                      "A010101: TAGLIANDO 30.000 KM CON SOSTITUZIONE OLIO E FILTRI", "Cliente",
                      code="A010101", price="12.5")
            # A new operation, made in the pick dialog and then picked.
            self.press(self.side(editor, OPERATIONS), "Aggiungi...")
            pick = self.reader.window("Aggiungi Operazione")
            self.press(pick, "Aggiungi Nuova Operazione...")
            new = self.reader.window("Nuova Operazione")
            self.type_into(new, "Nome Operazione", "Controllo livelli e pressione gomme")
            self.type_into(new, "Prezzo", "30")
            self.type_into(new, "Codice Operazione", "A020101")
            self.reader.choose(self.reader.control(new, "combo box", "Codice a Carico"),
                               "Cliente")
            self.press(new, "Conferma")
            self.reader.gone("Nuova Operazione")
            self.reader.select_line(self.offered(pick), "Controllo livelli e pressione gomme")
            self.complete(pick, "Cliente")
            self.press(pick, "Seleziona")
            self.reader.gone("Aggiungi Operazione")
            # The diagnosis goes over to the parts; nothing is picked.
            self.press(self.side(editor, OPERATIONS), "Aggiungi...")
            pick = self.reader.window("Aggiungi Operazione")
            self.reader.select_line(
                self.offered(pick), "C550401: DIAGNOSI SPIA AVARIA MOTORE: VERIFICA CENTRALINA")
            self.type_into(pick, "Cod. Operazione", "C550401")
            self.press(pick, "Sposta Operazione nei Ricambi")
            self.yes(MOVE_TO_PARTS)
            self.press(pick, "Annulla")
            self.reader.gone("Aggiungi Operazione")
            self.pick(editor, PARTS, "Aggiungi Ricambio", "FILTRO OLIO MOTORE", "Cliente")
            self.pick(editor, PARTS, "Aggiungi Ricambio",
                      "C550401: DIAGNOSI SPIA AVARIA MOTORE: VERIFICA CENTRALINA", "Cliente")
            check_equal(self.reader.lines(self.reader.control(editor, "list", OPERATIONS)),
                        ["A010101: TAGLIANDO 30.000 KM CON SOSTITUZIONE OLIO E FILTRI",
                         "Controllo livelli e pressione gomme"], "the first complaint's operations")

        self.new_complaint("Tagliando 30.000 km", operations_and_parts)
        job_order = self.reader.text(self.reader.control(self.main, "text", "ID Commessa DMS"))
        check(job_order.isdigit(), "the first complaint stores the job order and shows its id")
        return job_order

    def more_complaints(self):
        self.new_complaint("Rumore ai freni", lambda editor: self.pick(
            editor, OPERATIONS, "Aggiungi Operazione",
            "B331201: CONTROLLO IMPIANTO FRENANTE E SOSTITUZIONE PASTIGLIE ANT.", "Garanzia",
            code="B331201"))
        self.new_complaint("Spia motore accesa", lambda editor: self.pick(
            editor, PARTS, "Aggiungi Ricambio", "OLIO MOTORE SELENIA 0W-30 (LT)", "Garanzia"))
        check_equal(self.complaints(),
                    ["Tagliando 30.000 km", "Rumore ai freni", "Spia motore accesa"],
                    "the complaints page after three complaints")

        # The second one changed, the third removed.
        self.select_complaint("Rumore ai freni")
        self.press(self.main, "Modifica Inconveniente...")
        editor = self.reader.window(EDITOR)
        self.pick(editor, PARTS, "Aggiungi Ricambio", "SERIE PASTIGLIE FRENO ANTERIORI",
                  "Garanzia")
        self.name_complaint(editor, "Rumore ai freni anteriori")
        self.confirm_complaint(editor, CHANGED_COMPLAINT)
        self.select_complaint("Spia motore accesa")
        self.press(self.main, "Rimuovi Inconveniente")
        self.yes(REMOVE_COMPLAINT)
        self.reader.wait(lambda: self.complaints() == ["Tagliando 30.000 km",
                                                       "Rumore ai freni anteriori"],
                         "the complaints page after the change and the removal")

    def consents(self):
        self.page("Veicolo / Cliente")
        self.press(self.main, "Privacy Cliente...")
        dialog = self.reader.window("Privacy Cliente...")
        for name in ("Marketing verso FCA", "Terze Parti verso Dealer"):
            box = self.reader.control(dialog, "check box", name)
            self.reader.toggle(box)
            self.reader.wait(lambda: self.reader.checked(box), f"{name!r} ticked")
        # Enter presses the focused button.
        self.reader.focus(self.reader.control(dialog, "push button", "Conferma"))
        self.reader.key(self.reader.RETURN)
        self.reader.gone("Privacy Cliente...")

    def send(self, first_question, receipts):
        self.yes(first_question)
        self.reader.answer("Info", EXPORTED, "OK")
        self.yes(SEND_NOW)
        self.reader.wait(lambda: self.folder.receipts() >= receipts,
                         f"the uploader's receipt number {receipts}")
        return self.folder.export.read_bytes()

    def todays_export(self):
        self.press(self.main, "Genera XML Odierno")
        return self.send(TODAYS_EXPORT, 1)

    def search(self, option, text=None):
        self.press(self.main, "Cerca Commesse...")
        dialog = self.reader.window("Cerca Commesse...")
        self.reader.toggle(self.reader.control(dialog, "radio button", option))
        if text is not None:
            self.reader.type_into(self.reader.control(dialog, "text", "Trova"), text)
        self.press(dialog, "Ricerca")

    def found_by_date(self, job_order):
        self.search("Per data di creazione:")
        window = self.reader.window("Risultati Ricerca Commesse")
        found = self.reader.control(window, "table", "Commesse Trovate")
        check_equal(self.reader.column_headings(found), HEADINGS, "the columns of the list")
        check_equal(self.reader.column(found, "Descrizione"), ["Tagliando e freni"],
                    "the job orders of today")
        self.reader.select_row(found, "Descrizione", "Tagliando e freni")
        self.press(window, "Modifica questa Commessa...")
        self.reader.gone("Cerca Commesse...")
        self.reader.wait(
            lambda: self.reader.text(self.reader.control(self.main, "text", "ID Commessa DMS"))
            == job_order, "the job order found by date in the main window")
        self.page("Inconvenienti")
        check_equal(self.complaints(), ["Tagliando 30.000 km", "Rumore ai freni anteriori"],
                    "the complaints of the job order found again")

    def sent_from_the_full_list(self):
        """Found by its plate through the search dialog's "Trova:", narrowed again by its job
        card in the list's own "Trova:", then ticked and sent."""
        self.search("Trova:", "ab123cd")
        window = self.reader.window("Lista delle Commesse")
        found = self.reader.control(window, "table", "Commesse")
        check_equal(self.reader.column(found, "Descrizione"), ["Revisione di ieri"],
                    "the full list, without the job order sent today, found by plate")
        field = self.reader.control(window, "text", "Trova")
        for text, lines in (("nessuna", []), ("sk1 rossi", ["Revisione di ieri"])):
            self.reader.type_into(field, text)
            self.reader.wait(lambda: self.reader.column(found, "Descrizione") == lines,
                             f"the lines {lines!r} found by {text!r}")
        box = self.reader.select_row(found, "Descrizione", "Revisione di ieri")
        self.reader.key(self.reader.SPACE)
        self.reader.wait(lambda: self.reader.checked(box), "the line ticked with Space")
        self.press(window, "Genera XML e Invia...")
        # While "Trova:" narrows the list, the question first says how many it takes.
        exported = self.send("Commesse spuntate fra quelle mostrate: 1.\r\n" + CHECKED_EXPORT, 2)
        self.press(window, "Esci")
        self.reader.gone("Lista delle Commesse")
        return exported

    def close(self):
        self.reader.window(MAIN_WINDOW)
        self.reader.key(self.reader.ESCAPE)  # Esc is "Chiudi"
        self.reader.answer("Tavorno", CLOSE, "Sì")  # the toolkit's own Yes, in Italian


def schema_errors(schema, document):
    with tempfile.NamedTemporaryFile(suffix=".xml") as file:
        file.write(document)
        file.flush()
        run = subprocess.run(["xmllint", "--noout", "--schema", schema, file.name],
                             capture_output=True, text=True)
    return "" if run.returncode == 0 else run.stderr


def exported_job_orders(document):
    root = ElementTree.fromstring(document)
    return [str(int(job_order.get("IDCOMMESSADMS"))) for job_order in root]


def check_the_end_of_the_day(folder, schema, job_order, todays, from_the_list):
    for name, document in (("today's export", todays), ("the list's export", from_the_list)):
        check_equal(schema_errors(schema, document), "", f"{name} against the schema")
    check_equal(exported_job_orders(todays), [job_order], "the job orders of today's export")
    check_equal(exported_job_orders(from_the_list), [folder.yesterdays],
                "the job orders sent from the list")
    check_equal(folder.received(), [todays, from_the_list], "what the uploader received")

    check_equal(folder.rows("SELECT IDCommessaDMS, DescrizioneCommessa, StatoInvio FROM "
                            "Commessa ORDER BY IDCommessaDMS"),
                [f"{folder.yesterdays}|Revisione di ieri|1", f"{job_order}|Tagliando e freni|1"],
                "the job orders at the end of the day")
    check_equal(folder.rows("SELECT Descrizione FROM Inconveniente WHERE IdCommessa = ? "
                            "ORDER BY IdInconveniente", job_order),
                ["Tagliando 30.000 km", "Rumore ai freni anteriori"], "the stored complaints")
    check_equal(folder.rows("SELECT Inconveniente.Descrizione, Prezzo, CodiceOperazione, "
                            "Operazione.CodiceACarico FROM Operazione JOIN Inconveniente USING "
                            "(IdInconveniente) WHERE IdCommessa = ? ORDER BY IdOperazione",
                            job_order),
                ["Tagliando 30.000 km|12,5|A010101|C", "Tagliando 30.000 km|30|A020101|C",
                 "Rumore ai freni anteriori|96|B331201|G"], "the stored operations")
    check_equal(folder.rows("SELECT Inconveniente.Descrizione, CodiceRicambio, "
                            "Ricambio.Descrizione, Ricambio.CodiceACarico FROM Ricambio JOIN "
                            "Inconveniente USING (IdInconveniente) WHERE IdCommessa = ? ORDER BY "
                            "IdRicambio", job_order),
                ["Tagliando 30.000 km|55223416|FILTRO OLIO MOTORE|C",
                 "Tagliando 30.000 km|C550401|C550401: DIAGNOSI SPIA AVARIA MOTORE: VERIFICA "
                 "CENTRALINA|C",
                 "Rumore ai freni anteriori|77368212|SERIE PASTIGLIE FRENO ANTERIORI|G"],
                "the stored parts")
    check_equal(folder.rows("SELECT PrivacyMarketingFCA, Privacy3thFCA, PrivacyProfilingFCA, "
                            "PrivacyMarketingDealer, Privacy3thDealer, PrivacyProfilingDealer "
                            "FROM Cliente WHERE IdCliente = (SELECT IdCliente FROM Commessa "
                            "WHERE IDCommessaDMS = ?)", job_order),
                ["1|0|0|0|1|0"], "the customer's stored consents")

    # The export of the day carries the complaints and the consents as stored.
    exported = ElementTree.fromstring(todays)[0]
    items = []
    for complaint in exported.find("dms:Inconveniences", NAMESPACE):
        items.append(complaint.get("DESCRIPTION"))
        items += [op.get("FIXEDPRICE") for op in complaint.iterfind(
            "dms:Operations/dms:Operation", NAMESPACE)]
        items += [part.get("PARTCODE") for part in complaint.iterfind(
            "dms:Parts/dms:Part", NAMESPACE)]
    check_equal(items, ["Tagliando 30.000 km", "12.500", "30.000", "55223416", "C550401",
                        "Rumore ai freni anteriori", "96.000", "77368212"],
                "the complaints in today's export")
    check_equal([row.get("Status") for row in exported.iterfind("dms:PrivacyUe/dms:Privacy",
                                                               NAMESPACE)],
                ["G", "F", "F", "F", "G", "F"], "the consents in today's export")


def start_virtual_screen():
    """Xvfb on a display number it chooses itself and names once it takes connections, so
    that no other run's screen can be taken for ours. Without -noreset the server resets
    when its first client (the accessibility bus) leaves, and refuses the program meanwhile."""
    read_end, write_end = os.pipe()
    screen = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                              pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        display = announced.readline().strip()
    if not display:
        raise Failure("the virtual screen did not start")
    os.environ["DISPLAY"] = ":" + display
    return screen


def prepare_accessibility_bus(runtime):
    """D-Bus starts the accessibility bus when the reader first asks for it; it is to find
    our screen and keep its socket in our runtime folder."""
    os.environ["XDG_RUNTIME_DIR"] = str(runtime)
    subprocess.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR"],
                   check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("tavorno", "admin", "sendavo", "card", "schema"):
        parser.add_argument("--" + option, required=True)
    arguments = parser.parse_args()
    for option in ("tavorno", "admin", "sendavo", "card", "schema"):
        setattr(arguments, option, str(Path(getattr(arguments, option)).resolve()))

    folder = WorkingFolder(arguments)
    runtime = Path(tempfile.mkdtemp(prefix="tavorno-a11y-"))
    screen = start_virtual_screen()
    prepare_accessibility_bus(runtime)
    # pyatspi connects to the accessibility bus as it is imported: only now is it ready.
    import lettore
    # On the virtual screen, not offscreen as the window tests are; Italian like the dealer's
    # workstations, whose decimal comma the job card's numbers are read with.
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       LANG="it_IT.UTF-8")
    program = subprocess.Popen([arguments.tavorno], cwd=folder.path, env=environment)
    step = "start"
    try:
        reader = lettore.ScreenReader("tavorno")
        day = AdvisorsDay(reader, folder)
        step = "taking over the job card"
        day.take_over_the_job_card()
        step = "the first complaint"
        job_order = day.first_complaint()
        step = "more complaints, one changed and one removed"
        day.more_complaints()
        step = "the consents"
        day.consents()
        step = "the export of the day"
        todays = day.todays_export()
        step = "the job order found by date"
        day.found_by_date(job_order)
        step = "an earlier job order sent from the full list"
        from_the_list = day.sent_from_the_full_list()
        step = "closing the program"
        day.close()
        check_equal(program.wait(timeout=reader.timeout_s), 0, "the program's exit status")
        step = "the end of the day"
        check_the_end_of_the_day(folder, arguments.schema, job_order, todays, from_the_list)
    except (Failure, AssertionError, subprocess.TimeoutExpired) as failure:
        print(f"FAILED at {step}: {failure}", file=sys.stderr)
        return 1
    finally:
        if program.poll() is None:
            program.kill()
        program.wait()
        screen.terminate()
        screen.wait()
        shutil.rmtree(folder.path, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)
    print("The advisor's day through the accessibility bus: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
