#include "yield_offal/cabecalho_linhas.h"

namespace yield_offal {

namespace {

QString joined(const QStringList& linhas, qsizetype count) { return linhas.first(count).join(QStringLiteral(" , ")); }

QString cut(const QStringList& linhas, qsizetype count, const std::function<QString(qsizetype)>& maisLinhas) {
    const QString more = maisLinhas(linhas.size() - count);
    return count == 0 ? more : joined(linhas, count) + QLatin1Char(' ') + more;
}

}  // namespace

QString cabecalhoLinhas(const QStringList& linhas, const std::function<bool(const QString&)>& fits,
                        const std::function<QString(qsizetype left)>& maisLinhas) {
    const QString all = joined(linhas, linhas.size());
    if (fits(all)) return all;
    // More lines never take less room, so the count that fits is found by
    // halving: a dozen measurements for thousands of lines.
    qsizetype fitting = 0;
    qsizetype tooMany = linhas.size();
    while (tooMany - fitting > 1) {
        const qsizetype middle = fitting + (tooMany - fitting) / 2;
        if (fits(cut(linhas, middle, maisLinhas))) fitting = middle;
        else tooMany = middle;
    }
    return cut(linhas, fitting, maisLinhas);
}

}  // namespace yield_offal
