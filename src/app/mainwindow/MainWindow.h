#pragma once

#include "summary/Estatistica.h"
#include "summary/Vistas.h"
#include "trees/ArvoreCaminhos.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QTabWidget;
class QToolButton;

class QPrinter;

namespace qb::core {
class FolderWatcher;
class IniFile;
class RebuildController;
class LeitorTendencia;
class RebuildDriver;
class RebuildScheduler;
struct Modelo;
} // namespace qb::core

namespace qb::app {

class AtrasoView;
class DefeitosView;
class DetalhesView;
class FrmCadMaquina;
class FrontTracker;
class IlegiveisDialog;
class MaquinasView;
class PeriodoView;
class PontosView;
class ResumoView;
class TendenciaView;

// The main window: lays out the top panel, the eight tabs and the status bar,
// and wires the controls to the rebuild cycle, the folder watcher and the
// settings file. Every rule it shows comes computed from the core.
class MainWindow : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)
public:
    // initialRoot: a folder to open as if chosen in the folder box (may be empty).
    explicit MainWindow(const QString& initialRoot = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // True when the settings file names a root folder.
    static bool temPastaSalva();

    // Controls, named as the users' documentation names them.
    QWidget* PanelTop;
    QToolButton* BtnPausar;
    QToolButton* BtnRefresh;
    QToolButton* BtnCadastro;
    QToolButton* BtnRelatorio; // "Relatório PDF…", Ctrl+Shift+P
    QToolButton* BtnImprimir;  // "Imprimir…", Ctrl+P: the system's print dialog
    QLineEdit* DirectoryEdit;
    QToolButton* BtnProcuraPasta;
    QTabWidget* PageControl;
    QLabel* RzClockStatus;
    QProgressBar* ProgressStatus;
    QLabel* StatusPaneLidas;
    QLabel* StatusPaneDir;
    QLabel* StatusPanePausa;          // shown while paused with changes waiting
    QToolButton* StatusPaneIlegiveis; // "Ilegíveis = N", shown only when N > 0
    QToolButton* StatusPaneSalvo;     // the file last saved; a click opens it
    QLabel* VersionInfoStatus;
    core::RebuildScheduler* Timer; // the one-shot delay before a rebuild, and its rules

    ResumoView* resumo() const { return m_resumo; }
    DetalhesView* detalhes() const { return m_detalhes; }
    MaquinasView* maquinas() const { return m_maquinas; }
    PontosView* pontos() const { return m_pontos; }
    DefeitosView* defeitos() const { return m_defeitos; }
    AtrasoView* atraso() const { return m_atraso; }
    PeriodoView* periodo() const { return m_periodo; }
    TendenciaView* tendencia() const { return m_tendencia; }
    FrmCadMaquina* cadastro() const { return m_cadastro; }
    IlegiveisDialog* ilegiveis() const { return m_ilegiveis; }

    const core::ArvoreCaminhos& arvoreDetalhe() const;
    const core::ArvoreCaminhos& arvoreDefeitos() const;
    const core::Estatistica& estatistica() const { return m_estat; }
    std::shared_ptr<const core::Modelo> modelo() const { return m_modelo; }
    // The reading shown (null before the first one).
    std::shared_ptr<const core::Vistas> vistas() const { return m_vistas; }
    bool rebuilding() const;
    int rebuildCount() const { return m_rebuilds; }
    core::FolderWatcher* ChangeNotify() const;
    core::RebuildDriver* driver() const;
    core::RebuildController* controle() const { return m_controle; }

    // Last navigation target (registry window's file and the machine's folder name).
    QString NomeMaquina;
    QString NomeCadastro;
    // The node last asked for by pedeTendencia or pedeTendenciaDefeito.
    QString caminhoTendencia() const { return m_caminhoTendencia; }

    // "now" for the next rebuilds (tests); default: the local clock.
    void setClock(std::function<double()> now);
    // Where error texts go; default: the application's error box.
    void setErrorReporter(std::function<void(const QString&)> r) { m_reportaErro = std::move(r); }

    // Prints the plant report of the reading shown on printer, as it is set
    // up (BtnImprimirClick asks the user first). Returns the error told, or
    // an empty text.
    QString imprimeRelatorio(QPrinter& printer);

Q_SIGNALS:
    // A rebuild cycle ended (also when it failed or showed the last reading again).
    void rebuildFinished();

public Q_SLOTS:
    void BtnPausarClick();
    void BtnRefreshClick();
    void BtnCadastroClick();
    void BtnRelatorioClick();
    void BtnImprimirClick();
    void DirectoryEditChange();
    void JvChangeNotify1Notifications0Change(); // file contents written
    void ChangeNotifyNotifications1Change();    // names created, deleted, renamed, sizes
    void BtnChar3dClick();
    void DateTimeMaqPerFimChange();

    // The node whose trend is wanted, as its tree's texts from the top level
    // joined by '\' (a band path when it comes from the forecast grid): its
    // series are read off this thread and shown on the "Tendência" tab.
    void pedeTendencia(const QString& caminho);
    // The same from the defect tree, whose paths read LABEL\LEVEL\MACHINE\POINT.
    void pedeTendenciaDefeito(const QString& caminho);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void criaTopo();
    void criaAbas();
    void criaStatus();
    void conectaNavegacao();
    void conectaTendencia();
    void mostraPrevisao(); // the reading's forecast, cut to the chosen horizon
    void FormCreate(const QString& initialRoot);
    void SalvaConfiguracao();
    void colocaNaTela();
    void limpaArvores();
    void erro(const QString& texto);
    void erroConfiguracao(const QString& texto);
    void mostraEstado();
    void mostraIlegiveis();
    void falhaCiclo(const QString& texto);

    // The rebuild cycle (Reprocessa.cpp).
    void Reprocessa();
    void aoLer(std::shared_ptr<const core::Vistas> vistas);
    void mostraVistas(std::shared_ptr<const core::Vistas> vistas);
    void mostraFase(int etapa);
    void mostraPeriodo(const core::GradesPeriodo& g);
    void terminaCiclo();
    void fase(const QString& texto);
    void progresso(int feito, int total);

    // "Exportar CSV…" on every grid and tree (Exportacao.cpp).
    void instalaExportacao();
    // The status bar tells where a file was saved and opens it on a click.
    void avisaSalvo(const QString& arquivo);

    void abreCadastro(const QString& nomeMaquina, const QString& nomeCadastro);
    // From a grid: the text of the machine column in the row chosen.
    void abreDaGrade(const QString& textoMaquina);
    // From a tree: the focused node's texts, from it up to the top level.
    void abreDaArvore(const QStringList& textos);
    void abreDaArvoreDefeitos(const QStringList& textos);

    std::unique_ptr<core::IniFile> m_ini;
    core::RebuildController* m_controle = nullptr;
    FrmCadMaquina* m_cadastro = nullptr;
    FrontTracker* m_frenteCadastro = nullptr;
    IlegiveisDialog* m_ilegiveis = nullptr;

    ResumoView* m_resumo = nullptr;
    DetalhesView* m_detalhes = nullptr;
    MaquinasView* m_maquinas = nullptr;
    PontosView* m_pontos = nullptr;
    DefeitosView* m_defeitos = nullptr;
    AtrasoView* m_atraso = nullptr;
    PeriodoView* m_periodo = nullptr;
    TendenciaView* m_tendencia = nullptr;

    std::shared_ptr<const core::Modelo> m_modelo;
    std::shared_ptr<const core::Vistas> m_vistas;
    std::shared_ptr<const core::Vistas> m_anterior; // freed once the new views are shown
    core::Estatistica m_estat;
    std::function<double()> m_agora;
    std::function<void(const QString&)> m_reportaErro;
    QPointer<QMessageBox> m_caixaErro; // the error box standing, if any
    QList<QIcon> m_flags;

    int m_rebuilds = 0;
    int m_mostrando = 0; // readings handed to mostraVistas: the phases of the last go on
    QString m_textoFase;        // the last phase shown, "Atualizado em ..." between rebuilds
    QString m_ultimoErroConfig; // a settings error is told once until a write succeeds
    QString m_caminhoTendencia;
    QPointer<QMessageBox> m_caixaIndisponivel; // the box telling the folder's outage
    core::LeitorTendencia* m_leitorTendencia = nullptr;
};

} // namespace qb::app
