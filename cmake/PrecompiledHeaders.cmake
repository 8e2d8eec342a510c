# Precompiled Qt headers. Parsing the Qt Widgets headers is half the compile
# time of a file that includes them; a precompiled set halves it. GCC takes a
# precompiled header only with the same definitions and code model as it was
# made with, so each library with many Qt files makes its own and every test
# reuses the one of the shared test main. Off with -DOFFAL_PRECOMPILED_HEADERS=OFF.
option(OFFAL_PRECOMPILED_HEADERS "Precompile the Qt headers of the Qt-heavy targets" ON)

set(offal_qt_headers
  <QApplication>
  <QKeyEvent>
  <QPainter>
  <QPointer>
  <QString>
  <QStringList>
  <QTimer>
  <QWidget>
  <functional>
  <memory>
  <string>
  <vector>
)

# offal_precompile_qt(<target> [extra headers...])
function(offal_precompile_qt target)
  if(OFFAL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${offal_qt_headers} ${ARGN})
  endif()
endfunction()

# offal_reuse_precompiled(<target> <from>): the headers precompiled for <from>.
function(offal_reuse_precompiled target from)
  if(OFFAL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
