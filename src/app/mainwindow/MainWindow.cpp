/*
 * Builds the main window and ties its widgets to a core::RebuildController, which reads the root
 * folder in cycles and reports progress, results and errors back through signals. The constructor
 * sets the order: top bar, tabs and status bar first, then the controller and its connections, the
 * registry window, navigation, trend and export wiring, and FormCreate last. FormCreate loads the
 * settings and fills the folder box, which starts the first reading. The settings are read once
 * into m_ini and written in one batch on close. The folder box text is the root that readers,
 * exports and registry lookups take, and errors end in erro's single non-modal box.
 */
#include "mainwindow/MainWindow.h"

#include "model/DiaNumero.h"
#include "model/Modelo.h"
#include "navigation/Navegacao.h"
#include "platform/FolderWatcher.h"
#include "platform/RebuildScheduler.h"
#include "rebuild/RebuildController.h"
#include "registry/FrmCadMaquina.h"
#include "registry/FrontTracker.h"
#include "registry/TextoData.h"
#include "resources/Icones.h"
#include "settings/IniFile.h"
#include "settings/PastaConfiguracao.h"
#include "settings/PosicaoJanela.h"
#include "views/AtrasoView.h"
#include "views/CaixaFiltro.h"
#include "views/DefeitosView.h"
#include "views/DetalhesView.h"
#include "views/IlegiveisDialog.h"
#include "views/MaquinasView.h"
#include "views/PeriodoView.h"
#include "views/PontosView.h"
#include "views/ResumoView.h"
#include "views/TendenciaView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <type_traits>

namespace qb::app {

// m_agora starts on core::Agora; setClock replaces it together with the controller's clock.
MainWindow::MainWindow(const QString& initialRoot, QWidget* parent)
    : QMainWindow(parent), m_agora([] { return core::Agora(); }) {
    setWindowTitle(QStringLiteral("Varnosk"));
    setObjectName(QStringLiteral("FrmMain"));
    // Fetched before criaAbas because the views take the flags in their constructors.
    m_flags = Icones::flags();

    // criaTopo must precede criaAbas, which puts PanelTop above the tabs in the central layout.
    criaTopo();
    criaAbas();
    criaStatus();

    m_controle = new core::RebuildController(this);
    // Timer is the controller's own scheduler, kept under this name.
    Timer = m_controle->scheduler();
    // Called by the controller, it converts the picker dates into day numbers at each call, so a
    // rebuild takes the period as it stands then.
    m_controle->setPeriodo([this] {
        return std::pair{core::DiaDeDataHora(m_periodo->inicio()),
                         core::DiaDeDataHora(m_periodo->fim())};
    });
    connect(m_controle, &core::RebuildController::esvaziaArvores, this, &MainWindow::limpaArvores);
    connect(m_controle, &core::RebuildController::cicloIniciado, this, &MainWindow::Reprocessa);
    // Shows the machine being read and the count of files read, and moves the bar to feitos of
    // total.
    connect(m_controle, &core::RebuildController::progresso, this,
            [this](const QString& maquina, int lidas, int feitos, int total) {
                StatusPaneDir->setText(maquina);
                StatusPaneLidas->setText(QStringLiteral("Lidas = %1").arg(lidas));
                ProgressStatus->setVisible(true);
                progresso(feitos, total);
            });
    connect(m_controle, &core::RebuildController::vistasProntas, this, &MainWindow::aoLer);
    // At the end of a cycle the date pickers are enabled again, the bar is hidden, the state is
    // shown again and rebuildFinished goes out.
    connect(m_controle, &core::RebuildController::cicloTerminado, this, [this] {
        m_periodo->setPickersEnabled(true);
        ProgressStatus->setVisible(false);
        mostraEstado();
        Q_EMIT rebuildFinished();
    });
    connect(m_controle, &core::RebuildController::estadoMudou, this, &MainWindow::mostraEstado);
    connect(m_controle, &core::RebuildController::erro, this, [this](const QString& texto) {
        erro(texto);
        // The outage's box goes by itself when the folder comes back.
        if (m_controle->indisponivel()) m_caixaIndisponivel = m_caixaErro;
    });
    // FrontTracker tells whether the registry window is in front; BtnCadastroClick decides on it.
    m_cadastro = new FrmCadMaquina(this);
    m_frenteCadastro = new FrontTracker(this, m_cadastro);
    // The registry window gets the root through this lambda, reading the folder box at each call
    // rather than a copy.
    m_cadastro->setRaizProvider([this] { return DirectoryEdit->text(); });
    // conectaNavegacao needs m_cadastro, and instalaExportacao needs every view. FormCreate comes
    // last because setting the folder text starts a reading, which must find every connection in
    // place.
    conectaNavegacao();
    conectaTendencia();
    instalaExportacao();
    FormCreate(initialRoot);
}

MainWindow::~MainWindow() {
    // Stops the reading before anything is torn down, so no cycle goes on feeding a window being
    // destroyed.
    m_controle->driver()->cancel();
    // The tree views observe the trees this window owns: they go first.
    delete takeCentralWidget();
}

// Static and independent of any window: it reads the settings file on its own. A missing or empty
// Geral/Dir gives false.
bool MainWindow::temPastaSalva() {
    const core::IniFile ini(
        core::ArquivoConfiguracao(core::PastaConfiguracao(QApplication::applicationName())));
    return !ini.readString(u"Geral", u"Dir").isEmpty();
}

void MainWindow::criaTopo() {
    PanelTop = new QWidget;
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    // A fixed 41-px bar. The lambda appends auto-raised buttons left to right, each with its 24-px
    // icon beside the text and at least 110 px wide.
    PanelTop->setFixedHeight(41);
    auto* l = new QHBoxLayout(PanelTop);
    l->setContentsMargins(4, 3, 4, 3);
    l->setSpacing(4);
    auto botao = [&](const QString& nome, const QString& texto, const QIcon& icone, bool toggle) {
        auto* b = new QToolButton;
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(icone);
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(toggle);
        b->setAutoRaise(true);
        b->setMinimumWidth(110);
        l->addWidget(b);
        return b;
    };
    // Pausar and Cadastro are checkable: their checked state is the pause or the shown state that
    // their click handlers read.
    BtnPausar =
        botao(QStringLiteral("BtnPausar"), QStringLiteral("Monitorando"), Icones::pause(), true);
    BtnRefresh =
        botao(QStringLiteral("BtnRefresh"), QStringLiteral("Atualiza"), Icones::refresh(), false);
    BtnCadastro =
        botao(QStringLiteral("BtnCadastro"), QStringLiteral("Cadastro"), Icones::table(), true);
    BtnPausar->setToolTip(QStringLiteral("Pausa ou retoma o monitoramento da pasta"));
    BtnRefresh->setToolTip(QStringLiteral("Lê a pasta inteira de novo (F5)"));
    BtnRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    BtnCadastro->setToolTip(
        QStringLiteral("Mostra o cadastro da máquina, ou o esconde quando já está na frente"));
    BtnRelatorio = botao(QStringLiteral("BtnRelatorio"), QStringLiteral("Relatório PDF…"),
                         style()->standardIcon(QStyle::SP_FileIcon), false);
    BtnRelatorio->setToolTip(QStringLiteral("Grava o relatório da planta em PDF (Ctrl+Shift+P)"));
    BtnRelatorio->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    BtnImprimir = botao(QStringLiteral("BtnImprimir"), QStringLiteral("Imprimir…"),
                        QIcon::fromTheme(QStringLiteral("document-print")), false);
    BtnImprimir->setToolTip(QStringLiteral("Imprime o relatório da planta (Ctrl+P)"));
    BtnImprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The stretch pushes the folder box and its browse button to the right end.
    l->addStretch(1);
    DirectoryEdit = new QLineEdit;
    DirectoryEdit->setObjectName(QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setFixedWidth(361);
    DirectoryEdit->setPlaceholderText(QStringLiteral("Pasta raiz das medições"));
    DirectoryEdit->setClearButtonEnabled(false);
    BtnProcuraPasta = new QToolButton;
    BtnProcuraPasta->setIcon(Icones::folder());
    BtnProcuraPasta->setToolTip(QStringLiteral("Escolher a pasta raiz"));
    l->addWidget(DirectoryEdit);
    l->addWidget(BtnProcuraPasta);
    // Refresh and Pause stay disabled until DirectoryEditChange finds an existing folder.
    BtnRefresh->setEnabled(false);
    BtnPausar->setEnabled(false);

    connect(BtnPausar, &QToolButton::clicked, this, &MainWindow::BtnPausarClick);
    // The button and F5 pass true; a folder change goes through BtnRefreshClick, which passes
    // false.
    connect(BtnRefresh, &QToolButton::clicked, this, [this] { m_controle->atualiza(true); });
    connect(BtnCadastro, &QToolButton::clicked, this, &MainWindow::BtnCadastroClick);
    connect(BtnRelatorio, &QToolButton::clicked, this, &MainWindow::BtnRelatorioClick);
    connect(BtnImprimir, &QToolButton::clicked, this, &MainWindow::BtnImprimirClick);
    // textChanged fires on every keystroke, so each edit checks the folder again.
    connect(DirectoryEdit, &QLineEdit::textChanged, this, &MainWindow::DirectoryEditChange);
    connect(BtnProcuraPasta, &QToolButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta raiz"),
                                                            DirectoryEdit->text());
        // A cancelled dialog leaves the box as it was. Native separators keep a chosen path in the
        // same form as a typed one.
        if (!d.isEmpty()) DirectoryEdit->setText(QDir::toNativeSeparators(d));
    });
}

void MainWindow::criaAbas() {
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    m_resumo = new ResumoView(m_flags);
    m_detalhes = new DetalhesView(m_flags);
    m_maquinas = new MaquinasView(m_flags);
    m_pontos = new PontosView(m_flags);
    m_defeitos = new DefeitosView(m_flags);
    m_atraso = new AtrasoView;
    m_periodo = new PeriodoView;
    m_tendencia = new TendenciaView(m_flags);
    PageControl->addTab(m_resumo, QStringLiteral("Resumo"));
    PageControl->addTab(m_detalhes, QStringLiteral("Detalhes"));
    PageControl->addTab(m_maquinas, QStringLiteral("Lista de Máquinas"));
    PageControl->addTab(m_pontos, QStringLiteral("Lista de Pontos"));
    PageControl->addTab(m_defeitos, QStringLiteral("Lista de Defeitos"));
    PageControl->addTab(m_atraso, QStringLiteral("Coletas em Atraso"));
    PageControl->addTab(m_periodo, QStringLiteral("Máquinas por Período"));
    PageControl->addTab(m_tendencia, QStringLiteral("Tendência"));
    // The Resumo tab opens first.
    PageControl->setCurrentIndex(0);
    // A tab whose lists are filtered says so in its title.
    const auto tituloFiltrado = [this](auto* aba) {
        using Aba = std::remove_pointer_t<decltype(aba)>;
        // The plain title is taken once, at connection time, so each filter change builds the
        // title from it instead of marking an already-marked title again. The tab's index is
        // looked up at each change.
        const QString titulo = PageControl->tabText(PageControl->indexOf(aba));
        connect(aba, &Aba::filtroAtivoMudou, this, [this, aba, titulo](bool ativo) {
            PageControl->setTabText(PageControl->indexOf(aba),
                                    CaixaFiltro::tituloAba(titulo, ativo));
        });
    };
    tituloFiltrado(m_detalhes);
    tituloFiltrado(m_maquinas);
    tituloFiltrado(m_pontos);
    tituloFiltrado(m_defeitos);
    tituloFiltrado(m_atraso);
    tituloFiltrado(m_periodo);

    // The central widget stacks the top bar above the tabs, and the tabs take all the spare
    // height.
    auto* central = new QWidget;
    auto* l = new QVBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(PanelTop);
    l->addWidget(PageControl, 1);
    setCentralWidget(central);

    connect(m_resumo, &ResumoView::botao3dClicado, this, &MainWindow::BtnChar3dClick);
    connect(m_periodo, &PeriodoView::periodoMudou, this, &MainWindow::DateTimeMaqPerFimChange);
}

void MainWindow::criaStatus() {
    // Status widgets sit left to right in the order added. The folder pane takes the spare width,
    // and the version stays at the right as a permanent widget.
    RzClockStatus = new QLabel;
    RzClockStatus->setObjectName(QStringLiteral("RzClockStatus"));
    ProgressStatus = new QProgressBar;
    ProgressStatus->setObjectName(QStringLiteral("ProgressStatus"));
    ProgressStatus->setFixedWidth(180);
    ProgressStatus->setTextVisible(true);
    // Shows, for example, "30 / 120  (25%)" from the value, the maximum and the percentage.
    ProgressStatus->setFormat(QStringLiteral("%v / %m  (%p%)"));
    ProgressStatus->setVisible(false);
    StatusPaneLidas = new QLabel(QStringLiteral("Lidas = 0"));
    StatusPaneLidas->setObjectName(QStringLiteral("StatusPaneLidas"));
    StatusPaneLidas->setMinimumWidth(100);
    StatusPaneDir = new QLabel;
    StatusPaneDir->setObjectName(QStringLiteral("StatusPaneDir"));
    StatusPaneDir->setTextFormat(Qt::PlainText); // machine and folder names
    StatusPanePausa = new QLabel(QStringLiteral("Pausado: há alterações aguardando"));
    StatusPanePausa->setObjectName(QStringLiteral("StatusPanePausa"));
    StatusPanePausa->setVisible(false);
    StatusPaneIlegiveis = new QToolButton;
    StatusPaneIlegiveis->setObjectName(QStringLiteral("StatusPaneIlegiveis"));
    StatusPaneIlegiveis->setAutoRaise(true);
    StatusPaneIlegiveis->setToolTip(
        QStringLiteral("Arquivos que não puderam ser lidos na última leitura"));
    StatusPaneIlegiveis->setVisible(false);
    connect(StatusPaneIlegiveis, &QToolButton::clicked, this, &MainWindow::mostraIlegiveis);
    StatusPaneSalvo = new QToolButton;
    StatusPaneSalvo->setObjectName(QStringLiteral("StatusPaneSalvo"));
    StatusPaneSalvo->setAutoRaise(true);
    StatusPaneSalvo->setVisible(false);
    VersionInfoStatus = new QLabel(QStringLiteral("Versão %1").arg(QStringLiteral(QB_VERSION)));
    VersionInfoStatus->setObjectName(QStringLiteral("VersionInfoStatus"));
    statusBar()->addWidget(RzClockStatus);
    statusBar()->addWidget(ProgressStatus);
    statusBar()->addWidget(StatusPaneLidas);
    statusBar()->addWidget(StatusPaneDir, 1);
    statusBar()->addWidget(StatusPanePausa);
    statusBar()->addWidget(StatusPaneIlegiveis);
    statusBar()->addWidget(StatusPaneSalvo);
    statusBar()->addPermanentWidget(VersionInfoStatus);
    auto* relogio = new QTimer(this);
    // Called once at once so the clock is not blank for the first second, then every 1000 ms.
    auto atualiza = [this] {
        RzClockStatus->setText(core::TextoDataHora(core::Agora(), QLocale()));
    };
    atualiza();
    connect(relogio, &QTimer::timeout, this, atualiza);
    relogio->start(1000);
}

void MainWindow::FormCreate(const QString& initialRoot) {
    // Kept for the window's lifetime: FormCreate reads it here, and SalvaConfiguracao and
    // DirectoryEditChange write through the same object.
    m_ini = std::make_unique<core::IniFile>(
        core::ArquivoConfiguracao(core::PastaConfiguracao(QApplication::applicationName())));
    // Read once. A file that cannot be read gives the defaults and is told
    // once the window is up (and is never written: see IniFile).
    if (!m_ini->load())
        QMetaObject::invokeMethod(
            this, [this, texto = m_ini->errorString()] { erroConfiguracao(texto); },
            Qt::QueuedConnection);
    const auto& ini = *m_ini;
    // Layout first, so that the first rebuild fills views that already have their size.
    m_resumo->setDivisoes(
        {ini.readInteger(u"Split", u"Base", 50), ini.readInteger(u"Split", u"Chart", 50),
         ini.readInteger(u"Split", u"CharDir", 50), ini.readInteger(u"Split", u"CharEsq", 50)});
    // Defaults of 0,0 and 700 by 700 stand for a first start, which colocaNaTela leaves untouched.
    const int top = ini.readInteger(u"Janela", u"Top", 0);
    const int left = ini.readInteger(u"Janela", u"Left", 0);
    const int height = ini.readInteger(u"Janela", u"Height", 700);
    const int width = ini.readInteger(u"Janela", u"Width", 700);
    move(left, top);
    // At least 200 by 200, whatever the file holds.
    resize(std::max(width, 200), std::max(height, 200));
    colocaNaTela();
    m_resumo->setBotao3d(ini.readBool(u"Pie", u"3D", false));
    // Applies the saved 3D setting to the Resumo and Defeitos charts.
    BtnChar3dClick();
    m_resumo->mostraGradeEsta(core::GradeEstaVazia());
    m_maquinas->TabMaqResize();
    // The period starts as today to today.
    m_periodo->setDatas(QDate::currentDate(), QDate::currentDate());
    m_tendencia->setHorizonte(ini.readInteger(u"Tendencia", u"Horizonte", core::kHorizontePadrao));
    // R² is stored as text and parsed by LeR2Minimo, the default going through the same parse.
    m_tendencia->setR2Minimo(core::LeR2Minimo(
        ini.readString(u"Tendencia", u"R2Minimo", QString::number(core::kR2MinimoPadrao))));

    // A root given on the command line wins over the saved one.
    const QString dir = initialRoot.isEmpty() ? ini.readString(u"Geral", u"Dir") : initialRoot;
    DirectoryEdit->setText(dir); // runs DirectoryEditChange when it differs from ""
}

// Bounds saved on another set of monitors, or at another scale factor, are
// moved and shrunk onto a screen of this one. The first start's bounds are
// taken as they are.
void MainWindow::colocaNaTela() {
    const QRect salvo(pos(), size());
    // These are FormCreate's defaults. Bounds saved with exactly these values are taken as they
    // are too.
    if (salvo == QRect(0, 0, 700, 700)) return;
    QList<QRect> telas;
    // The primary screen goes first in the list, followed by the other screens, each as its
    // available area.
    if (QScreen* p = QGuiApplication::primaryScreen()) telas.append(p->availableGeometry());
    for (QScreen* t : QGuiApplication::screens())
        if (t != QGuiApplication::primaryScreen()) telas.append(t->availableGeometry());
    const QRect r = core::PosicionaNaTela(salvo, telas);
    move(r.topLeft());
    resize(r.size());
}

void MainWindow::SalvaConfiguracao() {
    // The settings folder is created first when the path is known; its failure is not checked
    // here.
    QString pasta = core::PastaConfiguracao(QApplication::applicationName());
    if (!pasta.isEmpty()) core::IniFile::createFolder(pasta);
    auto& ini = *m_ini;
    // One write of the file for every key: a failure leaves the file as it was.
    ini.beginBatch();
    // The splitter positions, window bounds, 3D setting, horizon and least R² are what the next
    // FormCreate reads back.
    const ResumoView::Divisoes divisoes = m_resumo->divisoes();
    ini.writeInteger(u"Split", u"Base", divisoes.Base);
    ini.writeInteger(u"Split", u"Chart", divisoes.Chart);
    ini.writeInteger(u"Split", u"CharDir", divisoes.CharDir);
    ini.writeInteger(u"Split", u"CharEsq", divisoes.CharEsq);
    ini.writeInteger(u"Janela", u"Top", y());
    ini.writeInteger(u"Janela", u"Left", x());
    ini.writeInteger(u"Janela", u"Height", QMainWindow::height());
    ini.writeInteger(u"Janela", u"Width", QMainWindow::width());
    ini.writeBool(u"Pie", u"3D", m_resumo->botao3d());
    ini.writeInteger(u"Tendencia", u"Horizonte", m_tendencia->horizonte());
    ini.writeString(u"Tendencia", u"R2Minimo", QString::number(m_tendencia->r2Minimo()));
    ini.commit();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Saving comes first, while the views still hold their values; then the reading is stopped and
    // the registry window hidden.
    SalvaConfiguracao(); // failures are ignored: the program closes all the same
    m_controle->driver()->cancel();
    if (m_cadastro) m_cadastro->hide();
    e->accept();
}

// The application's error box, without a nested event loop: the window goes on
// answering (and rebuilding) while the box is up. One box at a time: a new
// error replaces the text of the one standing, so a run of failures (a share
// that keeps dropping) leaves one box to close, telling the latest.
void MainWindow::erro(const QString& texto) {
    // When m_reportaErro is set, every error goes to it and no box is shown.
    if (m_reportaErro) {
        m_reportaErro(texto);
        return;
    }
    // A box already up gets the new text and is raised instead of a second box opening.
    if (m_caixaErro && m_caixaErro->isVisible()) {
        m_caixaErro->setText(texto);
        m_caixaErro->raise();
        m_caixaIndisponivel = nullptr; // it tells something else now
        return;
    }
    // open() shows the box without blocking, and WA_DeleteOnClose disposes of it when it is
    // closed.
    m_caixaErro = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), texto,
                                  QMessageBox::Ok, this);
    m_caixaErro->setTextFormat(Qt::PlainText); // paths and names from the plant folder
    m_caixaErro->setAttribute(Qt::WA_DeleteOnClose);
    m_caixaErro->open();
}

// Settings that cannot be written are told once, not on every key typed into
// the folder box: again only after a write has succeeded or the reason changed.
void MainWindow::erroConfiguracao(const QString& texto) {
    // The same text twice in a row is dropped. DirectoryEditChange clears the last text after a
    // successful write, so a later failure with the same reason shows again.
    if (texto == m_ultimoErroConfig) return;
    m_ultimoErroConfig = texto;
    erro(texto);
}

bool MainWindow::rebuilding() const {
    return m_controle->rodando();
}

core::FolderWatcher* MainWindow::ChangeNotify() const {
    return m_controle->watcher();
}

core::RebuildDriver* MainWindow::driver() const {
    return m_controle->driver();
}

void MainWindow::setClock(std::function<double()> now) {
    m_agora = now;
    m_controle->setClock(std::move(now));
}

// ---- folder box, buttons, watcher ---------------------------------------

void MainWindow::DirectoryEditChange() {
    // Example: typing "C:\pl" gives no folder, so the buttons are disabled, the controller is told
    // and nothing is saved. Reaching "C:\planta", an existing folder, saves it as Geral/Dir and
    // starts a refresh.
    const QString texto = DirectoryEdit->text();
    const bool existe = !texto.isEmpty() && QFileInfo(texto).isDir();
    BtnRefresh->setEnabled(existe);
    // Pause follows Refresh, so both depend only on whether the folder exists.
    BtnPausar->setEnabled(BtnRefresh->isEnabled());
    m_controle->textoDaPasta(texto, existe); // a reading of another folder stops now
    if (!existe) return;
    // A folder that cannot be remembered is still read: the user chose it.
    const QString pasta = core::PastaConfiguracao(QApplication::applicationName());
    QString erroPasta;
    // A failure to create the folder or to write the key is reported through erroConfiguracao, and
    // the refresh runs all the same.
    if (!pasta.isEmpty() && !core::IniFile::createFolder(pasta, &erroPasta))
        erroConfiguracao(erroPasta);
    else if (!m_ini->writeString(u"Geral", u"Dir", texto))
        erroConfiguracao(m_ini->errorString());
    else
        m_ultimoErroConfig.clear();
    BtnRefreshClick();
}

// A full refresh empties the five trees at once, in this order.
void MainWindow::limpaArvores() {
    // Empties the trees of Detalhes and Pontos and the list of Defeitos in this order.
    m_detalhes->limpa();
    m_pontos->limpa();
    m_defeitos->limpaLista();
}

const core::ArvoreCaminhos& MainWindow::arvoreDetalhe() const {
    return m_detalhes->arvore();
}

const core::ArvoreCaminhos& MainWindow::arvoreDefeitos() const {
    return m_defeitos->arvore();
}

// Full refresh: the trees are emptied and the delay timer armed. Requests
// that come while a rebuild runs are held and give one more rebuild after it.
void MainWindow::BtnRefreshClick() {
    // Only passes the request on; the controller decides when the rebuild runs.
    m_controle->atualiza(false);
}

void MainWindow::BtnPausarClick() {
    // The text and icon follow the checked state: checked reads Pausado and offers play.
    if (BtnPausar->isChecked()) {
        BtnPausar->setText(QStringLiteral("Pausado"));
        BtnPausar->setIcon(Icones::play());
    } else {
        BtnPausar->setText(QStringLiteral("Monitorando"));
        BtnPausar->setIcon(Icones::pause());
    }
    m_controle->pausa(BtnPausar->isChecked()); // resuming arms the delay timer
}

void MainWindow::JvChangeNotify1Notifications0Change() {
    m_controle->JvChangeNotify1Notifications0Change();
}

void MainWindow::ChangeNotifyNotifications1Change() {
    m_controle->ChangeNotifyNotifications1Change();
}

void MainWindow::BtnChar3dClick() {
    // The Resumo tab's toggle decides for both the Resumo and the Defeitos charts.
    const bool on = m_resumo->botao3d();
    m_resumo->setGraficos3d(on);
    m_defeitos->setGraficos3d(on);
}

// ---- navigation to the registry window -----------------------------------

void MainWindow::abreCadastro(const QString& nomeMaquina, const QString& nomeCadastro) {
    // The names are kept in fields before the registry window opens the record.
    NomeMaquina = nomeMaquina;
    NomeCadastro = nomeCadastro;
    m_cadastro->Abre_Cadastro(NomeCadastro);
}

void MainWindow::abreDaGrade(const QString& textoMaquina) {
    // The core resolver takes the root and the text of the grid's machine cell and gives both
    // names.
    const auto d = core::AbreCadastroDaGrade(DirectoryEdit->text(), textoMaquina);
    abreCadastro(d.NomeMaquina, d.NomeCadastro);
}

void MainWindow::abreDaArvore(const QStringList& textos) {
    const auto d = core::AbreCadastroDaArvore(DirectoryEdit->text(), textos);
    abreCadastro(d.NomeMaquina, d.NomeCadastro);
}

void MainWindow::abreDaArvoreDefeitos(const QStringList& textos) {
    const auto d = core::CadastroDaArvoreDefeitos(DirectoryEdit->text(), textos);
    abreCadastro(d.NomeMaquina, d.NomeCadastro);
}

// The grids and trees of the tabs load the registry window of the machine
// chosen in them; each view knows which of its columns names the machine.
void MainWindow::conectaNavegacao() {
    // Grids send the text of their machine cell. Trees send the texts of their node path, and the
    // defect tree has its own resolver for its paths.
    connect(m_maquinas, &MaquinasView::maquinaEscolhida, this, &MainWindow::abreDaGrade);
    connect(m_atraso, &AtrasoView::maquinaEscolhida, this, &MainWindow::abreDaGrade);
    connect(m_periodo, &PeriodoView::maquinaEscolhida, this, &MainWindow::abreDaGrade);
    connect(m_tendencia, &TendenciaView::maquinaEscolhida, this, &MainWindow::abreDaGrade);
    connect(m_detalhes, &DetalhesView::noClicado, this, &MainWindow::abreDaArvore);
    connect(m_pontos, &PontosView::noClicado, this, &MainWindow::abreDaArvore);
    connect(m_defeitos, &DefeitosView::noClicado, this, &MainWindow::abreDaArvoreDefeitos);
    // Closing the registry window unchecks the button so that its state matches.
    connect(m_cadastro, &FrmCadMaquina::fechada, this, [this] { BtnCadastro->setChecked(false); });
}

void MainWindow::mostraIlegiveis() {
    // Before the first reading there is no list of unreadable files, so nothing opens. The dialog
    // is created once and reused.
    if (!m_modelo) return;
    if (!m_ilegiveis) m_ilegiveis = new IlegiveisDialog(this);
    m_ilegiveis->mostra(m_modelo->Ilegiveis, DirectoryEdit->text());
}

void MainWindow::BtnCadastroClick() {
    // The registry window open but behind: the click brings it forward
    // instead of hiding what the user does not see.
    if (m_cadastro->isVisible() && !m_frenteCadastro->naFrente()) {
        // Example: the window is shown but covered. The click leaves the button checked and raises
        // the window, where a plain toggle would have hidden it.
        BtnCadastro->setChecked(true);
        m_cadastro->mostra(this);
        return;
    }
    if (BtnCadastro->isChecked()) {
        m_cadastro->mostra(this);
    } else {
        m_cadastro->hide();
    }
}

} // namespace qb::app
