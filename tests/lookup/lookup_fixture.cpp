/*
 * Implements the shared lookup fixture. SetUp points the application at the recording presenter
 * and an exception hook, opens a host connection that the database component adopts, inserts the
 * production lines, and then clears the statement record so each test sees only its own
 * statements. TearDown gives the handle back to the component before closing it. whileShown queues
 * its steps on the form, so they run only once Open has started the modal loop.
 */
#include "lookup_fixture.h"

#include "db/dbaccess.h"
#include "recording_driver.h"
#include "testsupport/event_handler_steps.h"
#include "ui/form.h"

void LookupTest::SetUp() {
    app.setPresenter(dialogs);
    app.setExceptionHook([this](const std::exception& e, QObject*) { hooked.push_back(e.what()); });
    handle = erp.openHostConnection();
    database.adoptHandle(handle);
    database.execute(kLines);
    testdb::clearRecordedStatements();
}

void LookupTest::TearDown() {
    database.releaseHandle();
    dba_close(handle);
}

void LookupTest::whileShown(ui::Form* form, std::function<void()> steps) {
    // A zero-delay timer bound to the form fires from inside the modal loop, so shown tells a test
    // whether the dialog ever came up.
    QTimer::singleShot(0, form, [this, form, steps = std::move(steps)] {
        shown = true;
        // The focus arrives with the activation, and the grid reads its
        // first screen of rows once it is laid out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QApplication::processEvents();
        testsupport::runInEventHandler(steps);
        if (form->isShownModal() && form->modalResult() == ui::ModalResult::None) {
            ADD_FAILURE() << "the dialog was still open after the steps";
            form->setModalResult(ui::ModalResult::Cancel);
        }
    });
}

void LookupTest::type(const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void LookupTest::clickTitle(grid::DBGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // The click lands in the middle of the column's header section, which counts as a title click.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void LookupTest::saveSnapshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("OFFAL_SNAPSHOT_DIR");
    if (dir.isEmpty()) return;
    EXPECT_TRUE(window->grab().save(dir + "/" + name + ".png"));
}
