/*
 * Tests the machine registry window: each fixture test writes a registry file (and sometimes a
 * photo) into a test folder, passes its path to Abre_Cadastro, and checks the controls through the
 * window's accessors. A root provider on the window returns the folder's root; the window uses it
 * to name missing files in its notice. Loading never shows the window, so layout, tooltip and
 * photo tests call show and wait for exposure before measuring anything. One separate test covers
 * the text format that SpreadsheetGrid puts on the clipboard.
 */
#include "registry/FrmCadMaquina.h"
#include "app/registry/PastaCadastro.h"
#include "registry/ScaledPhoto.h"
#include "registry/SpreadsheetGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

// Every key of the registry file; the history is out of order in the file.
const char* const kCompleto = R"({
  "Cadastro": {
    "Linhas": [["Fabricante", "KSB", "desde 2009"], ["Endereço", "Rua A\nBloco \"B\""]],
    "Bold": [[true, false], [true]]
  },
  "PeriodoColeta": 30,
  "Diagnostico": "Desbalanceamento no rotor.\nAmplitude em 1x alta.",
  "DataDiagnostico": 43000,
  "Providencias": "Balancear em campo.",
  "DataProvidencias": "43003",
  "Historico": {
    "Data": [43101, 43000.5],
    "Titulo": ["Troca de rolamentos", "Balanceamento"],
    "Descritivo": ["LA e LOA", "Plano único"]
  }
})";

// Backslash-separated path of the machine below the root; it is both the key the folder writes
// under and the caption the window is expected to show.
const QString kMaquina = QStringLiteral("AREA1\\BOMBA 02");

class FrmCadMaquinaTest : public ::testing::Test {
protected:
    // The Brazilian locale is what makes dates read day first, as in 22/09/2017 below.
    FrmCadMaquinaTest() {
        w.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        w.setRaizProvider([this] { return pasta.raiz(); });
    }

    // A solid colour of high red and low green, so the photo test can tell a pixel of the photo
    // from the margin.
    QImage fotoDeTeste(int largura, int altura) const {
        QImage img(largura, altura, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        return img;
    }

    // The window with every control filled from kCompleto and a photo.
    void abreCompleto() {
        // The photo goes beside the registry file in the machine's folder; Abre_Cadastro only gets
        // the registry path and finds the photo itself.
        pasta.escreveCadastro(kMaquina, QString::fromUtf8(kCompleto));
        pasta.escreveFoto(kMaquina, fotoDeTeste(400, 200));
        w.Abre_Cadastro(pasta.cadastro(kMaquina));
    }

    // Reads every column, so cells added when a long line widens the table show up as extra
    // entries.
    static QStringList linha(const SpreadsheetGrid* g, int r) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->cellText(r, c);
        return l;
    }

    // Expects the cleared window (no file read): caption, empty controls.
    void esperaLimpa() const {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cadastro Máquina"));
        const SpreadsheetGrid* g = w.GridCadastro();
        // The cleared window goes back to two rows and two columns even after a load widened it.
        // Unlike the design state, the date labels are empty rather than "//" and the spin box
        // holds 0 rather than 1.
        ASSERT_EQ(g->rowCount(), 2);
        ASSERT_EQ(g->columnCount(), 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(linha(g, r), QStringList({QString(), QString()}));
            EXPECT_FALSE(g->cellBold(r, 0));
        }
        ASSERT_EQ(w.GridHistorico()->rowCount(), 1);
        EXPECT_EQ(linha(w.GridHistorico(), 0), QStringList({QString(), QString(), QString()}));
        EXPECT_EQ(w.LabelDataDiag()->text(), QString());
        EXPECT_EQ(w.LabelDataProv()->text(), QString());
        EXPECT_EQ(w.MemoDiagnostico()->toPlainText(), QString());
        EXPECT_EQ(w.MemoProvidencia()->toPlainText(), QString());
        EXPECT_EQ(w.SpinDiasColeta()->value(), 0);
        EXPECT_FALSE(w.FotoCadastroMaq()->hasPhoto());
    }

    // Declared before w, so w is destroyed first and the root provider never outlives the folder
    // it reads.
    teste::PastaCadastro pasta;
    // No parent: the form is its own top-level window, which the design test checks.
    FrmCadMaquina w{nullptr};
};

TEST_F(FrmCadMaquinaTest, DesignStateBeforeTheFirstLoad) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cadastro Máquina"));
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isVisible());
    // The design size; the wrapping test resizes back to it.
    EXPECT_EQ(w.size(), QSize(629, 498));

    const QTabWidget* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControlCadastro"));
    ASSERT_EQ(tabs, w.PageControlCadastro());
    ASSERT_EQ(tabs->count(), 4);
    const QStringList textos{QStringLiteral("Cadastro"), QStringLiteral("Histórico"),
                             QStringLiteral("Analista"), QStringLiteral("Foto")};
    const QList<QWidget*> abas{w.TabCadastro(), w.TabHistorico(), w.TabAnalista(), w.TabFoto()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->tabText(i), textos[i]);
        EXPECT_EQ(tabs->widget(i), abas[i]);
    }
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Found by their control names, and in their design state.
    const auto* cad = w.findChild<SpreadsheetGrid*>(QStringLiteral("GridCadastro"));
    ASSERT_EQ(cad, w.GridCadastro());
    EXPECT_EQ(cad->rowCount(), 2);
    EXPECT_EQ(cad->columnCount(), 2);
    EXPECT_TRUE(cad->horizontalHeader()->isHidden());
    EXPECT_TRUE(cad->verticalHeader()->isHidden());
    EXPECT_NE(cad->editTriggers(), QAbstractItemView::NoEditTriggers);

    const auto* hist = w.findChild<SpreadsheetGrid*>(QStringLiteral("GridHistorico"));
    ASSERT_EQ(hist, w.GridHistorico());
    ASSERT_EQ(hist->columnCount(), 3);
    EXPECT_EQ(hist->rowCount(), 1);
    EXPECT_FALSE(hist->horizontalHeader()->isHidden());
    EXPECT_EQ(hist->horizontalHeaderItem(0)->text(), QStringLiteral("Data"));
    EXPECT_EQ(hist->horizontalHeaderItem(1)->text(), QStringLiteral("Título"));
    EXPECT_EQ(hist->horizontalHeaderItem(2)->text(), QStringLiteral("Descritivo"));

    // Before any load the date labels show "//", a text no load or clear produces again.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LabelDataDiag"))->text(), QStringLiteral("//"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("LabelDataProv"))->text(), QStringLiteral("//"));
    EXPECT_EQ(w.LabelDiag()->text(), QStringLiteral("Diagnóstico"));
    EXPECT_EQ(w.LabelProv()->text(), QStringLiteral("Providencias"));
    EXPECT_EQ(w.LabelPeriodoColeta()->text(), QStringLiteral("Periodo das Coletas (Dias):"));

    const QSpinBox* spin = w.findChild<QSpinBox*>(QStringLiteral("SpinDiasColeta"));
    ASSERT_EQ(spin, w.SpinDiasColeta());
    EXPECT_EQ(spin->value(), 1);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 500);

    // All six controls share one bold 16-pixel font; the loop names the failing control by its
    // object name.
    const QList<QWidget*> fortes{w.LabelDiag(),     w.LabelDataDiag(),      w.LabelProv(),
                                 w.LabelDataProv(), w.LabelPeriodoColeta(), w.SpinDiasColeta()};
    for (const QWidget* f : fortes) {
        EXPECT_EQ(f->font().pixelSize(), 16) << f->objectName().toStdString();
        EXPECT_TRUE(f->font().bold()) << f->objectName().toStdString();
    }
    for (const QPlainTextEdit* m : {w.MemoDiagnostico(), w.MemoProvidencia()}) {
        EXPECT_TRUE(m->isReadOnly());
        EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The read-only memos are painted on the tooltip background colour.
        EXPECT_EQ(m->palette().color(QPalette::Base), m->palette().color(QPalette::ToolTipBase));
    }
    EXPECT_EQ(w.findChild<ScaledPhoto*>(QStringLiteral("FotoCadastroMaq")), w.FotoCadastroMaq());
    EXPECT_FALSE(w.FotoCadastroMaq()->hasPhoto());
}

TEST_F(FrmCadMaquinaTest, FullRegistryFileFillsEveryControl) {
    abreCompleto();

    // The caption is the machine path relative to the root, not the file name.
    EXPECT_EQ(w.windowTitle(), kMaquina);

    // A line of three cells widens the table; the missing cell of line 2 is empty.
    const SpreadsheetGrid* cad = w.GridCadastro();
    ASSERT_EQ(cad->rowCount(), 2);
    ASSERT_EQ(cad->columnCount(), 3);
    EXPECT_EQ(linha(cad, 0), QStringList({"Fabricante", "KSB", "desde 2009"}));
    EXPECT_EQ(linha(cad, 1), QStringList({"Endereço", "Rua A\nBloco \"B\"", ""}));
    // Bold comes from the "Bold" arrays, matched cell by cell. Cells with no entry, such as (0,2)
    // and anything past the first entry of row 1, stay plain.
    EXPECT_TRUE(cad->cellBold(0, 0));
    EXPECT_FALSE(cad->cellBold(0, 1));
    EXPECT_FALSE(cad->cellBold(0, 2));
    EXPECT_TRUE(cad->cellBold(1, 0));
    EXPECT_FALSE(cad->cellBold(1, 1));

    // Oldest first; the time shows only where the day has one.
    const SpreadsheetGrid* hist = w.GridHistorico();
    ASSERT_EQ(hist->rowCount(), 2);
    // Dates 43101 and 43000.5 come in that order but are sorted oldest first. Titles and
    // descriptions move with their dates. The .5 adds half a day, shown as 12:00:00; the
    // whole-number date shows no time.
    EXPECT_EQ(linha(hist, 0), QStringList({"22/09/2017 12:00:00", "Balanceamento", "Plano único"}));
    EXPECT_EQ(linha(hist, 1), QStringList({"01/01/2018", "Troca de rolamentos", "LA e LOA"}));
    // The date column is fixed: neither selectable nor editable.
    EXPECT_EQ(hist->item(0, 0)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable), 0);
    EXPECT_TRUE(hist->item(0, 1)->flags() & Qt::ItemIsSelectable);

    EXPECT_EQ(w.MemoDiagnostico()->toPlainText(),
              QStringLiteral("Desbalanceamento no rotor.\nAmplitude em 1x alta."));
    EXPECT_EQ(w.LabelDataDiag()->text(), QStringLiteral("22/09/2017"));
    EXPECT_EQ(w.MemoProvidencia()->toPlainText(), QStringLiteral("Balancear em campo."));
    // DataProvidencias is written as the string "43003" and is still read as a date, three days
    // after DataDiagnostico's 43000.
    EXPECT_EQ(w.LabelDataProv()->text(), QStringLiteral("25/09/2017"));
    EXPECT_EQ(w.SpinDiasColeta()->value(), 30);
    ASSERT_TRUE(w.FotoCadastroMaq()->hasPhoto());
    EXPECT_EQ(w.FotoCadastroMaq()->image().size(), QSize(400, 200));
}

TEST_F(FrmCadMaquinaTest, ColumnsFitTheirTextsAndTheHistoryFillsItsWidth) {
    abreCompleto();
    w.PageControlCadastro()->setCurrentWidget(w.TabHistorico());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Registration grid: wide enough for its widest texts, not stretched.
    const SpreadsheetGrid* cad = w.GridCadastro();
    // Column 0 is measured in bold because its cells are bold.
    const QFontMetrics fm(cad->font());
    QFont negrito = cad->font();
    negrito.setBold(true);
    EXPECT_GE(cad->columnWidth(0), QFontMetrics(negrito).horizontalAdvance("Fabricante"));
    // For the two-line address the widest single line, "Bloco \"B\"", sets the width. The upper
    // bound of 20 pixels of slack shows the column is not stretched to fill the grid.
    EXPECT_GE(cad->columnWidth(1), fm.horizontalAdvance("Bloco \"B\""));
    EXPECT_LT(cad->columnWidth(1), fm.horizontalAdvance("Bloco \"B\"") + 20);

    // History grid: its columns share the whole visible width, in proportion.
    SpreadsheetGrid* hist = w.GridHistorico();
    const auto soma = [hist] {
        return hist->columnWidth(0) + hist->columnWidth(1) + hist->columnWidth(2);
    };
    // The history columns must add up to exactly the viewport width, before and after a resize to
    // 900 x 500.
    EXPECT_EQ(soma(), hist->viewport()->width());
    EXPECT_GE(hist->columnWidth(0), hist->fontMetrics().horizontalAdvance("22/09/2017 12:00:00"));
    // The title column gets a larger share than the description column.
    EXPECT_GT(hist->columnWidth(1), hist->columnWidth(2));
    w.resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(soma(), hist->viewport()->width());
}

// A registry text that looks like markup is shown as written: a cell's tip
// (for a text cut by its column) is our own rich text with the text escaped.
TEST_F(FrmCadMaquinaTest, TextsThatLookLikeMarkupAreShownAsWritten) {
    const QString marcado = QStringLiteral("<font color=red size=7>X</font> <img src=x>");
    pasta.escreveCadastro(
        kMaquina,
        QStringLiteral(R"({"Cadastro": {"Linhas": [["Fabricante", "%1"]]}})").arg(marcado));
    w.Abre_Cadastro(pasta.cadastro(kMaquina));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    SpreadsheetGrid* cad = w.GridCadastro();
    ASSERT_EQ(cad->cellText(0, 1), marcado);
    // Ten pixels cuts the text, which is the only case where the cell offers a tip.
    cad->setColumnWidth(1, 10); // cut: the tip shows the whole text
    const QRect celula = cad->visualRect(cad->model()->index(0, 1));
    QHelpEvent dica(QEvent::ToolTip, celula.center(),
                    cad->viewport()->mapToGlobal(celula.center()));
    QApplication::sendEvent(cad->viewport(), &dica);
    ASSERT_TRUE(QToolTip::isVisible());
    QTextDocument doc;
    // Rendering the tip as HTML and reading back plain text gives the raw string only if the tip
    // escaped it. Unescaped, the font and img tags would vanish from the plain text.
    doc.setHtml(QToolTip::text());
    EXPECT_EQ(doc.toPlainText(), marcado) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

// A long description wraps within the view and its row grows, instead of
// being cut or pushing the grid sideways.
TEST_F(FrmCadMaquinaTest, LongHistoryDescriptionsWrap) {
    // Twelve repeats of the sentence, far wider than the 629-pixel window.
    const QString longo = QStringLiteral("Vibração alta no mancal do lado acoplado. ").repeated(12);
    pasta.escreveCadastro(kMaquina, QStringLiteral(R"({"Historico": {"Data": [43101],
        "Titulo": ["Inspeção"], "Descritivo": ["%1"]}})")
                                        .arg(longo));
    w.resize(629, 498);
    w.PageControlCadastro()->setCurrentWidget(w.TabHistorico());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The load comes after the window is exposed, so row heights are computed for a grid that
    // already has its real width.
    w.Abre_Cadastro(pasta.cadastro(kMaquina));
    QApplication::processEvents();
    SpreadsheetGrid* hist = w.GridHistorico();
    ASSERT_EQ(hist->cellText(0, 2), longo);
    const int soma = hist->columnWidth(0) + hist->columnWidth(1) + hist->columnWidth(2);
    EXPECT_LE(soma, hist->viewport()->width());
    // More than three font lines tall means the description wrapped instead of widening the
    // columns, which the sum check above also bounds.
    EXPECT_GT(hist->rowHeight(0), 3 * hist->fontMetrics().height());
}

TEST_F(FrmCadMaquinaTest, NoRegistryFileShowsTheClearedWindow) {
    // A folder with only a measurement file and no .CDT1 registry file.
    pasta.escreve(QStringLiteral("AREA1\\VAZIA"), QStringLiteral("medida.json"), "{}");
    // The group folder's registry path is built by hand as root\AREA1\AREA1.CDT1, and no file is
    // written there.
    const QString naRaiz = pasta.raiz() + QStringLiteral("\\AREA1\\AREA1.CDT1");
    struct Caso {
        const char* nome;
        QString arquivo;
        bool semRaiz;
        QString aviso; // the path the notice names; empty: no notice
    } casos[] = {
        {"pasta sem cadastro", pasta.cadastro(QStringLiteral("AREA1\\VAZIA")), false,
         QStringLiteral("AREA1\\VAZIA\\VAZIA.CDT1")},
        {"pasta inexistente", pasta.cadastro(QStringLiteral("AREA1\\BOMBA 02\\P1")), false,
         QStringLiteral("AREA1\\BOMBA 02\\P1\\P1.CDT1")},
        {"pasta de grupo", naRaiz, false, QStringLiteral("AREA1\\AREA1.CDT1")},
        {"sem pasta raiz", pasta.cadastro(kMaquina), true, QString()},
    };
    // Each case first loads the full file, so clearing is seen from a filled window. The provider
    // is set again each round because the last case removes it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        w.setRaizProvider([this] { return pasta.raiz(); });
        abreCompleto();
        ASSERT_EQ(w.windowTitle(), kMaquina);
        EXPECT_TRUE(w.LabelSemCadastro()->isHidden());
        // With no root provider the window still clears but shows no notice, since it cannot make
        // the path relative.
        if (c.semRaiz) w.setRaizProvider({});
        w.Abre_Cadastro(c.arquivo);
        esperaLimpa();
        EXPECT_EQ(w.LabelSemCadastro()->isHidden(), c.aviso.isEmpty());
        if (!c.aviso.isEmpty()) {
            // The notice names the expected file relative to the root, on a second line.
            EXPECT_EQ(w.LabelSemCadastro()->text(),
                      QStringLiteral("Sem arquivo de cadastro\n") + c.aviso);
        }
    }
}

TEST_F(FrmCadMaquinaTest, OldStyleRegistryFileIsShownUnderTheMachinesName) {
    // The file is named Cadastro.CDT1 rather than after the machine, yet the standard path given
    // to Abre_Cadastro still reaches it.
    pasta.escreve(kMaquina, QStringLiteral("Cadastro.CDT1"), R"({"PeriodoColeta": 15})");
    w.Abre_Cadastro(pasta.cadastro(kMaquina));
    EXPECT_EQ(w.windowTitle(), kMaquina);
    EXPECT_EQ(w.SpinDiasColeta()->value(), 15);
}

TEST_F(FrmCadMaquinaTest, LoadingKeepsTheCurrentTab) {
    pasta.escreveCadastro(kMaquina, QString::fromUtf8(kCompleto));
    w.PageControlCadastro()->setCurrentWidget(w.TabAnalista());
    w.Abre_Cadastro(pasta.cadastro(kMaquina));
    EXPECT_EQ(w.PageControlCadastro()->currentWidget(), w.TabAnalista());
    // Also holds when nothing is found and the window only clears.
    w.Abre_Cadastro(pasta.cadastro(QStringLiteral("NADA")));
    EXPECT_EQ(w.PageControlCadastro()->currentWidget(), w.TabAnalista());
    EXPECT_FALSE(w.isVisible()); // loading never shows the window
}

TEST_F(FrmCadMaquinaTest, TextTypedIntoTheTableDoesNotOutliveTheNextLoad) {
    abreCompleto();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    SpreadsheetGrid* cad = w.GridCadastro();
    // Opens an editor on the KSB cell and types without committing.
    cad->editItem(cad->item(0, 1));
    auto* editor = cad->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("digitado"));

    w.Abre_Cadastro(pasta.cadastro(kMaquina));
    // Item views delete a closed editor later. Flushing deferred deletes is what lets findChild
    // show that the load closed it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cad->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(cad->cellText(0, 1), QStringLiteral("KSB"));
}

TEST_F(FrmCadMaquinaTest, CloseBoxHidesTheWindowAndKeepsItsContents) {
    abreCompleto();
    QWidget principal;
    // The widget is never shown; only its frame geometry is used for placement.
    principal.setGeometry(0, 20, 150, 100); // room on its right on the 800 x 600 screen
    w.mostra(&principal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // mostra places the form to the right of the main window's frame with an 8-pixel gap.
    EXPECT_EQ(w.geometry().left(), principal.frameGeometry().right() + 1 + 8);
    EXPECT_FALSE(w.geometry().intersects(principal.frameGeometry()));

    QSignalSpy fechada(&w, &FrmCadMaquina::fechada);
    // close returns false because the close event is refused. The form hides and emits fechada
    // once, keeping what it loaded.
    EXPECT_FALSE(w.close()); // the close request is refused: the window only hides
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fechada.count(), 1);

    w.showMinimized();
    // A minimized form is restored as well as shown.
    w.mostra(&principal);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.windowTitle(), kMaquina);
    EXPECT_EQ(w.SpinDiasColeta()->value(), 30);
}

TEST_F(FrmCadMaquinaTest, CtrlCCopiesCellsAsSpreadsheetText) {
    abreCompleto();
    SpreadsheetGrid* cad = w.GridCadastro();
    // Selects rows 0-1 and columns 0-1; the two-line address is quoted and its inner quotes
    // doubled.
    cad->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QTest::keyClick(cad, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Fabricante\tKSB\nEndereço\t\"Rua A\nBloco \"\"B\"\"\""));

    SpreadsheetGrid* hist = w.GridHistorico();
    // Columns 1-2 only, skipping the date column; rows come in the order shown, the sorted one.
    hist->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
    QTest::keyClick(hist, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Balanceamento\tPlano único\nTroca de rolamentos\tLA e LOA"));
}

// Only a cell holding a line break (\n, or \r\n) is quoted, with its quotes doubled. One-line
// cells keep their quotes as written. Cells are joined by tabs, lines by \n, with no trailing
// newline, so empty cells still give their separators.
TEST(SpreadsheetText, QuotesOnlyCellsOfSeveralLines) {
    struct Caso {
        QList<QStringList> linhas;
        QString texto;
    } casos[] = {
        {{{"a", "b"}, {"c", "d"}}, "a\tb\nc\td"},
        {{{"say \"hi\"", ""}}, "say \"hi\"\t"}, // one line: as it is
        {{{"1\n2"}}, "\"1\n2\""},
        {{{"x\r\n\"y\""}}, "\"x\r\n\"\"y\"\"\""},
        {{{"", ""}, {"", ""}}, "\t\n\t"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SpreadsheetGrid::spreadsheetText(c.linhas), c.texto) << c.texto.toStdString();
}

TEST_F(FrmCadMaquinaTest, UnreadablePhotoLeavesTheWindowWithoutPhoto) {
    QByteArray png;
    {
        QImage img = fotoDeTeste(40, 40);
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
    }
    // Per the case name, only the start of a JPEG file.
    const QByteArray jpegCortado = QByteArray::fromHex("FFD8FFE000104A46494600");
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {{"lixo", "isto nao e uma foto"},
                 {"so o inicio de um JPEG", jpegCortado},
                 {"PNG com nome .jpg", png}};
    pasta.escreveCadastro(kMaquina, QString::fromUtf8(kCompleto));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The photo file takes the name of the machine's last path level plus .jpg.
        pasta.escreve(kMaquina, QStringLiteral("BOMBA 02.jpg"), c.bytes);
        w.Abre_Cadastro(pasta.cadastro(kMaquina));
        EXPECT_FALSE(w.FotoCadastroMaq()->hasPhoto());
        // A bad photo does not stop the rest of the file from loading.
        EXPECT_EQ(w.SpinDiasColeta()->value(), 30); // the rest is shown all the same
        w.PageControlCadastro()->setCurrentWidget(w.TabFoto());
        // Painting the photo tab with no photo must still produce an image.
        EXPECT_FALSE(w.grab().isNull());
    }
}

TEST_F(FrmCadMaquinaTest, PhotoIsScaledToFitKeepingItsProportions) {
    abreCompleto(); // a 400 x 200 red photo
    w.PageControlCadastro()->setCurrentWidget(w.TabFoto());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    ScaledPhoto* foto = w.FotoCadastroMaq();
    const auto confere = [foto] {
        // The photo is drawn inside a 3-pixel margin.
        const QRect area = foto->rect().adjusted(3, 3, -3, -3);
        const QRect r = foto->photoRect();
        EXPECT_EQ(r.center(), area.center());
        // Scaled to fit, the photo touches the margin on one axis, stays centred, and keeps the
        // 400 x 200 ratio of 2.0.
        EXPECT_TRUE(r.width() == area.width() || r.height() == area.height());
        EXPECT_TRUE(area.contains(r));
        EXPECT_NEAR(double(r.width()) / r.height(), 2.0, 0.02);

        const QImage tela = foto->grab().toImage();
        const QColor meio = tela.pixelColor(r.center());
        EXPECT_GT(meio.red(), 180);
        EXPECT_LT(meio.green(), 60);
        // The corner pixel lies in the margin, so it must differ from the red of the photo.
        EXPECT_NE(tela.pixelColor(1, 1), meio); // the margin stays clear
    };
    confere();
    const int larguraAntes = foto->photoRect().width();
    w.resize(1000, 600);
    QApplication::processEvents();
    confere();
    // Growing the window to 1000 x 600 scales the photo up, not just re-centres it.
    EXPECT_GT(foto->photoRect().width(), larguraAntes);
}

} // namespace
} // namespace qb::app
