// The plant report read back as text (pdftotext): what it lists, that tables
// going past a page keep their header, and the page numbers.
#include "RelatorioPdf.h"

#include "core/summary/ConstrutorModelo.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::pdf {
namespace {

using namespace qb::core;
using test::Medida;

// The PDF's pages as text, in reading order.
QStringList paginas(const QString& pdf) {
    // A missing pdftotext counts as a failure, not a skip, and yields no pages.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) {
        ADD_FAILURE() << "pdftotext not found: install poppler-utils (deps.sh)";
        return {};
    }
    QProcess p;
    // The "-" argument sends the text to standard output, and UTF-8 keeps accented words intact
    // for the checks.
    p.start(programa, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    // pdftotext ends each page with a form feed, so the split yields one entry per page plus an
    // empty tail, which the next line drops.
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
}

// critical machines CRIT-001.., one alert machine, two overdue, two defects.
std::shared_ptr<Modelo> planta(int criticas) {
    test::ConstrutorModelo c;
    // Names are zero-padded to three digits, so among 150 machines no name contains another, which
    // the count check in the long-table test relies on.
    for (int i = 1; i <= criticas; ++i)
        c.Maquina(QStringLiteral("AREA\\CRIT-%1").arg(i, 3, 10, QLatin1Char('0')), Critico)
            .Ponto(QStringLiteral("P1"), Critico)
            .Norma(QStringLiteral("T"), Critico,
                   {Medida(Critico, {Critico}), Medida(Normal, {Normal})});
    c.Maquina(QStringLiteral("BOMBA DE INCÊNDIO"), Alerta)
        .Ponto(QStringLiteral("P1"), Alerta)
        .Norma(QStringLiteral("T"), Alerta, {Medida(Alerta, {Alerta})});
    auto m = std::make_shared<Modelo>(c.Pronto());
    // Two overdue entries, one of which names CRIT-001, so the report shows two late collections.
    m->ListaAtraso.Add(QStringLiteral("0045,AREA\\CRIT-001"));
    m->ListaAtraso.Add(QStringLiteral("0031,BOMBA DE INCÊNDIO"));
    // Defect names and their counts are parallel lists, with one alert defect and one critical
    // defect.
    m->DefeitosAlerta.Add(QStringLiteral("Desalinhamento"));
    m->ContagemAlerta.Add(QStringLiteral("4"));
    m->DefeitosCritico.Add(QStringLiteral("RMS"));
    m->ContagemCritico.Add(QStringLiteral("7"));
    return m;
}

TEST(RelatorioPdf, ListsWhatTheReadingHolds) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
    const QLocale pt(QStringLiteral("pt_BR"));
    const Vistas v = MontaVistas(planta(3), 0, 0, 45000.5, pt);
    // An empty string means the report was written.
    ASSERT_EQ(EscreveRelatorioPdf(arquivo, v, {QStringLiteral("/dados/fina planta"), 45000.5}, pt),
              QString());
    const QString texto = paginas(arquivo).join(u'\f');

    // The four machines counted are the three critical ones plus the alert one.
    for (const char* s :
         {"Relatório da Planta", "Pasta raiz: /dados/fina planta", "Leitura: 15/03/2023 12:00:00",
          "Máquinas: 4", "Estatística", "Máquinas Monitoradas", "Maquinas Monitoradas: 4",
          "Máquinas em Alarme Crítico (3)", "Máquinas em Alerta (1)", "Coletas em Atraso (2)",
          "Defeitos em Alerta (1)", "Defeitos em Crítico (1)", "Desalinhamento", "AREA\\CRIT-003",
          "BOMBA DE INCÊNDIO", "Página 1 de "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

TEST(RelatorioPdf, ALongTableGoesOnUnderItsHeaderOnNumberedPages) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
    // 150 critical machines make the critical table run over several pages.
    const Vistas v = MontaVistas(planta(150), 0, 0, 45000, QLocale::c());
    ASSERT_EQ(EscreveRelatorioPdf(arquivo, v, {QStringLiteral("raiz"), 45000}, QLocale::c()),
              QString());
    const QStringList ps = paginas(arquivo);
    ASSERT_GE(ps.size(), 3);

    int continuacoes = 0;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        // Every page must carry its own number and the final page count.
        EXPECT_TRUE(ps[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(ps.size())))
            << "page " << i + 1;
        if (ps[i].contains(QStringLiteral("Máquinas em Alarme Crítico (continuação)"))) {
            ++continuacoes;
            // A continuation page must repeat the table's column headers.
            EXPECT_TRUE(ps[i].contains(QStringLiteral("Máquinas em Alarme 2")) &&
                        ps[i].contains(QStringLiteral("Anterior -2")))
                << "page " << i + 1 << " continues the table without its header";
        }
    }
    EXPECT_GE(continuacoes, 1);
    // Every machine listed once, whichever page it fell on.
    const QString tudo = ps.join(u'\n');
    for (int i = 1; i <= 150; ++i) {
        const QString nome = QStringLiteral("AREA\\CRIT-%1").arg(i, 3, 10, QLatin1Char('0'));
        // CRIT-001 is also in the overdue table, so it appears twice.
        EXPECT_EQ(tudo.count(nome), i == 1 ? 2 : 1) << nome.toStdString(); // 001 is overdue too
    }
}

TEST(RelatorioPdf, AFileThatCannotBeWrittenIsAnErrorAndNoFile) {
    QTemporaryDir dir;
    // The parent folder does not exist, so the write must fail, name the path and leave no file
    // behind.
    const QString arquivo = dir.filePath(QStringLiteral("nao-existe/r.pdf"));
    const Vistas v = MontaVistas(planta(1), 0, 0, 45000, QLocale::c());
    const QString erro = EscreveRelatorioPdf(arquivo, v, {}, QLocale::c());
    EXPECT_TRUE(erro.contains(arquivo)) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
}

} // namespace
} // namespace qb::pdf
