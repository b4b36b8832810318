/*
 * Records every box, window and program end in shown_, in order, and serves the scripted replies
 * from three first-in-first-out queues: questions take the front of answers_, error reports the
 * front of expectedErrors_, and modal windows the front of modals_. The builder methods fill those
 * queues before the code under test runs. Messages only record. Whatever is left in a queue when
 * the object is destroyed fails the test.
 */
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>
#include <QMetaObject>
#include <QObject>
#include <ostream>

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{" << shown.kind.toStdString() << ", \"" << shown.title.toStdString() << "\", \""
         << shown.text.toStdString() << "\"}";
}

ScriptedInteraction::ScriptedInteraction() : scope_(*this) {}

// Leftover entries mean the code under test asked fewer questions, showed fewer windows or
// reported fewer errors than the test scripted.
ScriptedInteraction::~ScriptedInteraction() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers were never asked for";
    EXPECT_TRUE(modals_.empty()) << modals_.size() << " scripted windows were never shown";
    EXPECT_TRUE(expectedErrors_.empty())
        << expectedErrors_.size() << " expected error reports never came";
}

ScriptedInteraction& ScriptedInteraction::answer(bool yes, const QString& question) {
    answers_.push_back({yes, question, {}});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::answerAfter(const std::function<void()>& meanwhile,
                                                      bool yes, const QString& question) {
    answers_.push_back({yes, question, meanwhile});
    return *this;
}

ScriptedInteraction& ScriptedInteraction::expectError(const QString& text) {
    expectedErrors_.push_back(text);
    return *this;
}

std::vector<QString> ScriptedInteraction::texts() const {
    std::vector<QString> result;
    for (const Shown& s : shown_) {
        result.push_back(s.text);
    }
    return result;
}

// An unscripted question fails the test and is answered no. An answer with an empty question fits
// any text. A mismatch is reported, but the answer is still used, so the later answers stay in
// step. meanwhile runs before the answer is returned, while the caller is still waiting on it.
bool ScriptedInteraction::nextAnswer(const QString& text) {
    if (answers_.empty()) {
        ADD_FAILURE() << "Unscripted question: " << text.toStdString();
        return false;
    }
    const Answer next = answers_.front();
    answers_.pop_front();
    if (!next.question.isEmpty() && next.question != text) {
        ADD_FAILURE() << "The answer meant for \"" << next.question.toStdString()
                      << "\" was taken by \"" << text.toStdString() << "\"";
    }
    if (next.meanwhile) {
        next.meanwhile();
    }
    return next.yes;
}

void ScriptedInteraction::showMessage(const QString& title, const QString& text) {
    shown_.push_back({QStringLiteral("message"), title, text});
}

void ScriptedInteraction::showSimpleMessage(const QString& text) {
    shown_.push_back({QStringLiteral("simple"), QString(), text});
}

bool ScriptedInteraction::confirm(const QString& text) {
    // confirm takes no title, so a fixed one is recorded for it.
    shown_.push_back({QStringLiteral("confirm"), QStringLiteral("Domanda:"), text});
    return nextAnswer(text);
}

bool ScriptedInteraction::confirmWarning(const QString& title, const QString& text) {
    shown_.push_back({QStringLiteral("warning"), title, text});
    return nextAnswer(text);
}

bool ScriptedInteraction::ask(const QString& text) {
    shown_.push_back({QStringLiteral("question"), QString(), text});
    return nextAnswer(text);
}

// The report is recorded even when it is unexpected. An empty expected text accepts any report.
void ScriptedInteraction::reportError(const QString& text) {
    shown_.push_back({QStringLiteral("error"), QString(), text});
    if (expectedErrors_.empty()) {
        ADD_FAILURE() << "Unexpected error report: " << text.toStdString();
        return;
    }
    const QString expected = expectedErrors_.front();
    expectedErrors_.pop_front();
    if (!expected.isEmpty() && expected != text) {
        ADD_FAILURE() << "Expected the error report \"" << expected.toStdString() << "\", got \""
                      << text.toStdString() << "\"";
    }
}

// The window's class name is recorded as the text, so a test can see which dialog appeared. With
// no handler scripted, it returns 0 and the window is never shown.
int ScriptedInteraction::showModal(QObject& window) {
    shown_.push_back({QStringLiteral("modal"), QString(),
                      QString::fromLatin1(window.metaObject()->className())});
    if (modals_.empty()) {
        ADD_FAILURE() << "Unscripted modal window: " << window.metaObject()->className();
        return 0;
    }
    auto handler = std::move(modals_.front());
    modals_.pop_front();
    return handler(window);
}

void ScriptedInteraction::endProgram() {
    shown_.push_back({QStringLiteral("end"), QString(), QString()});
    ended_ = true;
}
