/*
 * Base fixture for main-window tests. During each test the application's error reporter appends to
 * errors, and TearDown puts the message box reporter back; windows made here send their messages
 * to messages. Static helpers find the grid, the CBCns combo box and the TBGo button by object
 * name, read the grid's model, and drive the window with simulated keys, header clicks and wheel
 * turns.
 */
#pragma once

#include "CatalogueFixture.h"

#include "app/LumarelApplication.h"
#include "catalogue/ui/BSCMainForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

// Main windows over a small catalogue in a temporary data folder; messages
// and error reports are collected instead of shown.
class MainFormTest : public testing::Test {
protected:
    // The cast holds only when the test program's application object is a LumarelApplication.
    static LumarelApplication& application() { return *static_cast<LumarelApplication*>(qApp); }

    void SetUp() override {
        // Messages are collected so tests can assert on them, and no dialog blocks the run.
        application().setErrorReporter([this](const QString& message) { errors << message; });
    }

    void TearDown() override { application().setErrorReporter(showErrorMessageBox); }

    std::unique_ptr<TBSCMainForm> createForm(const std::string& dataFolder) {
        auto form = std::make_unique<TBSCMainForm>(dataFolder);
        form->setMessageReporter([this](const QString& message) { messages << message; });
        return form;
    }

    // Unlike createForm, the window is shown, which the layout, focus and input helpers need.
    std::unique_ptr<TBSCMainForm> openForm(const std::string& dataFolder) {
        auto form = createForm(dataFolder);
        form->show();
        return form;
    }

    // findChild returns null when no child has that name, and the callers below use the result
    // directly.
    static QTableView* grid(TBSCMainForm& form) { return form.findChild<QTableView*>("DBGrid"); }
    static QComboBox* box(TBSCMainForm& form) { return form.findChild<QComboBox*>("CBCns"); }
    static QToolButton* go(TBSCMainForm& form) { return form.findChild<QToolButton*>("TBGo"); }

    // Display text of column c for every row of the grid's model, in model order.
    static QStringList column(TBSCMainForm& form, int c) {
        QStringList texts;
        const QAbstractItemModel* model = grid(form)->model();
        for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, c).data().toString();
        return texts;
    }

    static QString header(TBSCMainForm& form, int c) {
        return grid(form)->model()->headerData(c, Qt::Horizontal).toString();
    }

    static void typeAndEnter(TBSCMainForm& form, const QString& text) {
        // Clearing first keeps an earlier search from staying in front of the new text; Return
        // then submits the search.
        box(form)->clearEditText();
        QTest::keyClicks(box(form), text);
        QTest::keyClick(box(form), Qt::Key_Return);
    }

    static void clickHeader(TBSCMainForm& form, int section) {
        QHeaderView* headerView = grid(form)->horizontalHeader();
        // Clicks the middle of the section, in the header viewport's coordinates, so scrolling and
        // section widths are taken into account.
        const int x = headerView->sectionViewportPosition(section) + headerView->sectionSize(section) / 2;
        QTest::mouseClick(headerView->viewport(), Qt::LeftButton, {}, QPoint(x, headerView->height() / 2));
    }

    // One notch of the mouse wheel over the grid; negative turns towards the user.
    static void turnWheel(TBSCMainForm& form, int delta) {
        QTableView* view = grid(form);
        const QPointF at(view->viewport()->rect().center());
        // Only the angle delta is set, vertically; the pixel delta stays empty.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }

    // Focus can be given only to an active window, so false comes back when the window never
    // becomes active or the grid still lacks focus.
    static bool focusGrid(TBSCMainForm& form) {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) return false;
        grid(form)->setFocus();
        return grid(form)->hasFocus();
    }

    CatalogueFixture fixture;
    QStringList errors;
    QStringList messages;
};
