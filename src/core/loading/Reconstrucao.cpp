#include "loading/Reconstrucao.h"

#include "loading/CacheArquivos.h"
#include "loading/Carregador.h"
#include "loading/ListasSobreAnterior.h"
#include "platform/BaixaPrioridadeDestaThread.h"

#include <QSet>
#include <QThread>

#include <limits>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qb::core {

namespace {

// One scanned file on its way: found by the scan, read by a worker (who also
// reads the folder's period for the first file of a folder), folded.
struct Trabalho : ArquivoTomado {
    std::atomic<bool> pronto{false};
};

ArquivoPreparado leComCache(ArquivoTomado& t, QChar sep, const DobraCaixa& dobra,
                            CacheArquivos* cache, ContextoLeitura& contexto) {
    const ItemVarredura& it = t.item;
    if (cache)
        return cache->Prepara(it.arquivo, sep, it.MaquinaAtual, dobra, &contexto, it.inalterado,
                              &t.entrada);
    ArquivoPreparado r;
    r.arquivo = std::make_shared<const ArquivoLido>(LeArquivoMedida(it.arquivo, sep, &contexto));
    r.listas =
        std::make_shared<const ListasDoArquivo>(PreparaListas(*r.arquivo, it.MaquinaAtual, dobra));
    return r;
}

std::uint16_t periodoComCache(ArquivoTomado& t, CacheArquivos* cache) {
    const ItemVarredura& it = t.item;
    if (cache) return cache->Periodo(it.NomeCadastro, it.inalterado, &t.entradaPeriodo);
    return LePeriodoColeta(it.NomeCadastro);
}

// The scan, the reading threads and the fold meet here. The scan appends files,
// workers take them in order and parse them, the fold consumes them in order.
// A thread sleeps only when it has nothing to do and is woken only then: with
// a wake-up per file the hand-offs cost more than small files take to parse.
class Esteira {
public:
    // solta: drop each file's results once folded (nothing else holds them).
    Esteira(const OpcoesReconstrucao& op, QChar sep, bool solta)
        : m_op(op), m_sep(sep), m_solta(solta) {}

    bool Cancelado() const {
        return m_falhou.load(std::memory_order_relaxed) ||
               (m_op.cancelar && m_op.cancelar->load(std::memory_order_relaxed));
    }
    // The first error that escaped a reading thread; the reading stops there.
    std::exception_ptr Falha() {
        std::lock_guard lk(m_mtx);
        return m_falha;
    }

    // Called by the scan's thread, which is also the fold's. The file stays
    // where it is until the Esteira goes; it is read once Pronto says so.
    const ArquivoTomado* Publica(ItemVarredura&& it) {
        Trabalho* t;
        {
            // Growing the deque touches its block map, which the workers read.
            std::lock_guard lk(m_mtx);
            t = &m_trabalhos.emplace_back();
            t->primeiroDaPasta = m_primeiro || it.pasta != m_ultimaPasta;
            m_primeiro = false;
            m_ultimaPasta = it.pasta;
            t->item = std::move(it);
        }
        m_publicados.store(m_publicados.load() + 1);
        acordaTrabalhadores();
        return t;
    }
    // A folder's files were taken whole from an earlier rebuild: the file
    // published next starts another folder. (Only the scan's thread touches
    // what this sets.)
    void Pulada(const QString& pasta) {
        m_primeiro = false;
        m_ultimaPasta = pasta;
    }
    void FimDaVarredura() {
        m_fimVarredura.store(true);
        std::lock_guard lk(m_mtx);
        m_cvTrabalho.notify_all();
    }
    qsizetype Publicados() const { return m_publicados.load(); }

    // The worker loop: parse the next file not yet taken.
    void Trabalha() {
        if (m_op.prioridadeBaixa) BaixaPrioridadeDestaThread();
        ContextoLeitura contexto;
        const DobraCaixa dobra(m_op.locale);
        for (;;) {
            const qsizetype i = m_proximo.fetch_add(1);
            if (!esperaPorTrabalho(i)) {
                // The fold may be waiting for a file no one will read now.
                std::lock_guard lk(m_mtx);
                m_cvDobra.notify_all();
                return;
            }
            Trabalho* tp;
            {
                std::lock_guard lk(m_mtx);
                tp = &m_trabalhos[size_t(i)];
            }
            Trabalho& t = *tp;
            try {
                if (m_op.aoLerArquivo) m_op.aoLerArquivo(t.item.arquivo);
                t.arquivo = leComCache(t, m_sep, dobra, m_op.cache, contexto);
                if (t.primeiroDaPasta) t.periodo = periodoComCache(t, m_op.cache);
            } catch (...) {
                // Handed to the rebuild's own thread, which stops and rethrows it.
                std::lock_guard lk(m_mtx);
                if (!m_falha) m_falha = std::current_exception();
                m_falhou.store(true);
                m_cvDobra.notify_all();
                m_cvTrabalho.notify_all();
                return;
            }
            t.pronto.store(true);
            if (m_esperado.load() == i) {
                std::lock_guard lk(m_mtx);
                m_cvDobra.notify_one();
            }
        }
    }

    // File i for the fold, or nullptr when cancelled. espera: block until ready.
    Trabalho* Pronto(qsizetype i, bool espera) {
        Trabalho& t = m_trabalhos[size_t(i)];
        if (t.pronto.load()) return &t;
        if (!espera) return nullptr;
        // Once the scan is over, the fold sleeps until the last of the next
        // few files is ready and then folds them in one go: woken for every
        // file, it would take a core from a worker thousands of times, each
        // for a moment's work.
        if (m_fimVarredura.load())
            esperaPor(std::min(i + kLote, m_publicados.load()) - 1);
        esperaPor(i);
        return t.pronto.load() ? &t : nullptr;
    }

    // The fold is done with file i: its results go with the model now.
    void Consumido(qsizetype i) {
        if (m_solta) m_trabalhos[size_t(i)].arquivo = {};
        m_consumidos.store(i + 1);
        if (m_trabalhadoresEsperam.load()) {
            std::lock_guard lk(m_mtx);
            m_cvTrabalho.notify_all();
        }
    }

    void Termina() {
        m_proximo.store(std::numeric_limits<qsizetype>::max() / 2); // takes no more
        m_fimVarredura.store(true);
        std::lock_guard lk(m_mtx);
        m_cvTrabalho.notify_all();
        m_cvDobra.notify_all();
    }

private:
    // Parsed files not yet folded are kept within a window, so that a slow fold
    // does not hold a whole plant of them.
    static constexpr qsizetype kJanela = 2048;

    static constexpr qsizetype kLote = 64;

    // Sleeps until file i is ready or the reading stops; the worker who makes
    // it ready wakes the fold, the others go on.
    void esperaPor(qsizetype i) {
        Trabalho& t = m_trabalhos[size_t(i)];
        if (t.pronto.load()) return;
        m_esperado.store(i);
        std::unique_lock lk(m_mtx);
        m_cvDobra.wait(lk, [&] { return t.pronto.load() || Cancelado(); });
        m_esperado.store(-1);
    }

    bool disponivel(qsizetype i) const {
        return (i < m_publicados.load() && i < m_consumidos.load() + kJanela);
    }
    bool acabou(qsizetype i) const {
        return Cancelado() || i >= std::numeric_limits<qsizetype>::max() / 4 ||
               (m_fimVarredura.load() && i >= m_publicados.load());
    }
    bool esperaPorTrabalho(qsizetype i) {
        if (disponivel(i)) return !Cancelado();
        std::unique_lock lk(m_mtx);
        m_trabalhadoresEsperam.fetch_add(1);
        m_cvTrabalho.wait(lk, [&] { return disponivel(i) || acabou(i); });
        m_trabalhadoresEsperam.fetch_sub(1);
        return disponivel(i) && !Cancelado();
    }
    void acordaTrabalhadores() {
        if (!m_trabalhadoresEsperam.load()) return;
        std::lock_guard lk(m_mtx);
        m_cvTrabalho.notify_all();
    }

    const OpcoesReconstrucao& m_op;
    const QChar m_sep;
    const bool m_solta;
    std::deque<Trabalho> m_trabalhos; // grows at the end only: references stay valid
    QString m_ultimaPasta;
    bool m_primeiro = true;
    std::atomic<qsizetype> m_publicados{0}, m_proximo{0}, m_consumidos{0};
    std::atomic<qsizetype> m_esperado{-1}; // the file the fold sleeps for
    std::atomic<bool> m_fimVarredura{false}, m_falhou{false};
    std::exception_ptr m_falha;
    std::atomic<int> m_trabalhadoresEsperam{0};
    std::mutex m_mtx;
    std::condition_variable m_cvTrabalho, m_cvDobra;
};

void anotaIlegivel(Modelo& modelo, const ItemVarredura& it, const ArquivoLido& arquivo) {
    if (!arquivo.lido) modelo.Ilegiveis.append({it.relativo, TextoMotivo(arquivo.motivo)});
}

} // namespace

namespace {

using Maquinas = decltype(ReconstrucaoAnterior::Agrupamento::maquinas);

// Texts of one folder's files share their characters: equal at a glance.
bool mesmoTexto(const QString& a, const QString& b) {
    return a.constData() == b.constData() ? a.size() == b.size() : a == b;
}

// The files by machine. Files of one folder come one after the other, so the
// runs of one machine are found first; when they are the earlier rebuild's,
// so is the grouping.
std::shared_ptr<const ReconstrucaoAnterior::Agrupamento> agrupa(const Tomados& ts,
                                                                const ReconstrucaoAnterior* antes) {
    auto r = std::make_shared<ReconstrucaoAnterior::Agrupamento>();
    auto& trechos = r->trechos;
    for (qsizetype i = 0; i < qsizetype(ts.size()); ++i) {
        const QString& nome = ts[size_t(i)]->item.MaquinaAtual;
        if (trechos.empty() || !mesmoTexto(nome, trechos.back().second))
            trechos.push_back({i, nome});
    }
    auto mesmosTrechos = [&](const decltype(r->trechos)& outros) {
        return std::equal(trechos.begin(), trechos.end(), outros.begin(), outros.end(),
                          [](const auto& a, const auto& b) {
                              return a.first == b.first && mesmoTexto(a.second, b.second);
                          });
    };
    if (antes && antes->agrupamento && mesmosTrechos(antes->agrupamento->trechos))
        return antes->agrupamento;
    QHash<QString, qsizetype> indice;
    indice.reserve(qsizetype(trechos.size()));
    for (size_t t = 0; t < trechos.size(); ++t) {
        const auto& [inicio, nome] = trechos[t];
        const qsizetype fim = t + 1 < trechos.size() ? trechos[t + 1].first : qsizetype(ts.size());
        auto it = indice.constFind(nome);
        if (it == indice.constEnd()) {
            it = indice.insert(nome, qsizetype(r->maquinas.size()));
            r->maquinas.push_back({nome, {}});
        }
        auto& arquivos = r->maquinas[size_t(it.value())].second;
        for (qsizetype i = inicio; i < fim; ++i)
            arquivos.push_back(i);
    }
    return r;
}

std::shared_ptr<const ReconstrucaoAnterior::ArquivosDasMaquinas>
arquivosDasMaquinas(const Tomados& ts, const Maquinas& maquinas) {
    auto r = std::make_shared<ReconstrucaoAnterior::ArquivosDasMaquinas>();
    r->arquivos.reserve(ts.size());
    r->inicio.reserve(maquinas.size() + 1);
    for (const auto& m : maquinas) {
        for (qsizetype i : m.second)
            r->arquivos.push_back(ts[size_t(i)]->arquivo.arquivo);
        r->inicio.push_back(qsizetype(r->arquivos.size()));
    }
    return r;
}

// The files of each folder without sub-folders, as a block the next rebuild
// may take whole; a block of the earlier rebuild taken whole is kept as it is.
// The earlier blocks are the start: usually all but a few were taken whole.
void anotaPastas(ReconstrucaoAnterior& a, const Tomados& ts, const ReconstrucaoAnterior* antes) {
    auto anota = [&](bool sobreAnteriores) {
        a.pastas = sobreAnteriores ? antes->pastas : decltype(a.pastas)();
        qsizetype blocos = 0;
        for (size_t i = 0; i < ts.size();) {
            const CachePastas::Listagem* l = ts[i]->item.listagem.get();
            size_t fim = i + 1;
            while (fim < ts.size() && ts[fim]->item.listagem.get() == l)
                ++fim;
            if (l && l->folha && ts[i]->primeiroDaPasta) {
                ++blocos;
                // Taken whole from the earlier block (its files were handed on
                // one after the other): that block stands.
                std::shared_ptr<const PastaTomada> bloco;
                if (antes) {
                    const auto b = antes->pastas.constFind(l);
                    if (b != antes->pastas.cend() && (*b)->arquivos.size() == fim - i &&
                        ts[i] == &(*b)->arquivos.front())
                        bloco = *b;
                }
                if (!bloco) {
                    auto novo = std::make_shared<PastaTomada>();
                    novo->arquivos.reserve(fim - i);
                    for (size_t k = i; k < fim; ++k)
                        novo->arquivos.push_back(*ts[k]);
                    a.pastas.insert(l, std::move(novo));
                } else if (!sobreAnteriores) {
                    a.pastas.insert(l, std::move(bloco));
                }
            }
            i = fim;
        }
        return a.pastas.size() == blocos;
    };
    // Started from the earlier blocks, a folder gone would stay: then afresh.
    if (!antes || !anota(true)) anota(false);
}

std::shared_ptr<ReconstrucaoAnterior> anotaAnterior(const Modelo& modelo, const Tomados& ts,
                                                    const Maquinas& maquinas,
                                                    const ReconstrucaoAnterior* antes) {
    auto a = std::make_shared<ReconstrucaoAnterior>();
    a->modelo = modelo;
    auto listas = std::make_shared<ReconstrucaoAnterior::Listas>();
    listas->reserve(ts.size());
    for (const ArquivoTomado* t : ts)
        listas->push_back(t->arquivo.listas);
    a->listas = std::move(listas);
    a->maquinas = arquivosDasMaquinas(ts, maquinas);
    anotaPastas(*a, ts, antes);
    return a;
}

using Atraso = ReconstrucaoAnterior::Atraso;

// What the next rebuild needs to keep this overdue list, folded at "now"
// agora and standing until ate.
std::shared_ptr<const Atraso> anotaAtraso(const Tomados& ts, double agora, double ate,
                                          const QLocale& locale) {
    auto a = std::make_shared<Atraso>();
    a->agora = agora;
    a->ate = ate;
    a->periodos.reserve(ts.size());
    std::uint16_t periodo = 0;
    for (const ArquivoTomado* t : ts) {
        if (t->primeiroDaPasta) periodo = t->periodo;
        const ListasDoArquivo* l = t->arquivo.listas.get();
        if (!l || !mesmoTexto(l->maquina, t->item.MaquinaAtual) || l->locale != locale)
            return nullptr;
        a->periodos.push_back(periodo);
    }
    return a;
}

// The earlier overdue list stands for these files at "now" agora: it was
// worked out for a "now" its days have not moved from since, and every file
// has the same period and newest dates as then, for the same machine.
// mesmasMaquinas: each file is of the machine it was of then.
bool atrasoValeAinda(const ReconstrucaoAnterior& anterior, const Tomados& ts, double agora,
                     bool mesmasMaquinas, const QLocale& locale) {
    const Atraso* a = anterior.atraso.get();
    if (!a || !anterior.listas) return false;
    if (agora != a->agora && !(agora > a->agora && agora < a->ate)) return false;
    const ReconstrucaoAnterior::Listas& antes = *anterior.listas;
    if (a->periodos.size() != ts.size() || antes.size() != ts.size()) return false;
    std::uint16_t periodo = 0;
    for (size_t i = 0; i < ts.size(); ++i) {
        const ArquivoTomado* t = ts[i];
        if (t->primeiroDaPasta) periodo = t->periodo;
        if (periodo != a->periodos[i]) return false;
        const ListasDoArquivo* velhas = antes[i].get();
        const ListasDoArquivo* novas = t->arquivo.listas.get();
        if (velhas == novas && mesmasMaquinas) continue;
        if (!novas || !mesmoTexto(novas->maquina, t->item.MaquinaAtual) ||
            novas->locale != locale)
            return false;
        if (velhas != novas &&
            (!velhas || velhas->maquina != novas->maquina ||
             velhas->chaveMaquina != novas->chaveMaquina ||
             velhas->datasAtraso != novas->datasAtraso))
            return false;
    }
    return true;
}

// The fold when an earlier rebuild's result is at hand: a machine whose files
// are the same objects as then keeps its record, the lists are kept when every
// file's list texts are, and the overdue list (it depends on "now") is kept
// while its days stand (see atrasoValeAinda). Equal to folding everything,
// file by file. True when everything but the overdue list was kept, in the
// same places. atraso receives what the next rebuild needs to keep the
// overdue list.
bool dobraSobreAnterior(Modelo& modelo, const Tomados& ts, const Maquinas& maquinas,
                        const ReconstrucaoAnterior& anterior, double agora, const QLocale& locale,
                        bool mesmasMaquinas, std::shared_ptr<const Atraso>& atraso,
                        std::shared_ptr<const OrigemListas>& origem) {
    const ReconstrucaoAnterior::ArquivosDasMaquinas& antes = *anterior.maquinas;
    // Machine j of the earlier model had the same files (the same objects).
    auto mesmosArquivos = [&](int j, const std::vector<qsizetype>& arquivos) {
        if (antes.inicio[size_t(j) + 1] - antes.inicio[size_t(j)] != qsizetype(arquivos.size()))
            return false;
        for (size_t k = 0; k < arquivos.size(); ++k)
            if (antes.arquivos[size_t(antes.inicio[size_t(j)]) + k] !=
                ts[size_t(arquivos[k])]->arquivo.arquivo)
                return false;
        return true;
    };
    auto dobraMaquina = [&](const QString& nome, const std::vector<qsizetype>& arquivos) {
        Modelo so(locale);
        Carregador c(so, agora);
        c.MaquinaAtual = nome;
        for (qsizetype i : arquivos)
            c.CarregaModelo(*ts[size_t(i)]->arquivo.arquivo);
        return so;
    };
    bool tudo = qsizetype(maquinas.size()) == anterior.modelo.Maquinas.size();
    for (size_t k = 0; tudo && k < maquinas.size(); ++k)
        tudo = maquinas[k].first == anterior.modelo.Maquinas[qsizetype(k)].Nome;
    if (tudo) {
        // The same machines in the same places: the earlier ones are taken as
        // they are and the few whose files changed are replaced.
        modelo.TomaMaquinas(anterior.modelo);
        for (size_t k = 0; k < maquinas.size(); ++k) {
            const auto& [nome, arquivos] = maquinas[k];
            if (mesmosArquivos(int(k), arquivos)) continue;
            tudo = false;
            const Modelo so = dobraMaquina(nome, arquivos);
            modelo.SubstituiMaquina(int(k), so.Maquinas[0], so.Amostras.value(0));
        }
    } else {
        for (const auto& [nome, arquivos] : maquinas) {
            const int j = anterior.modelo.IndiceMaquina(nome);
            if (j >= 0 && mesmosArquivos(j, arquivos)) {
                modelo.AdicionaMaquina(anterior.modelo.Maquinas[j],
                                       anterior.modelo.Amostras.value(j));
                continue;
            }
            const Modelo so = dobraMaquina(nome, arquivos);
            modelo.AdicionaMaquina(so.Maquinas[0], so.Amostras.value(0));
        }
    }

    // The lists stay as they were when every file's list texts are the same
    // objects, or, for the few files read again, texts alike: a new reading
    // with every band in the state it had adds what the old one did (an
    // unreadable file's texts are empty, as is what it adds).
    bool mesmasListas = anterior.listas && anterior.listas->size() == ts.size();
    bool mesmosTextos = mesmasListas;
    for (size_t i = 0; mesmosTextos && i < ts.size(); ++i) {
        const auto& velhas = (*anterior.listas)[i];
        const auto& novas = ts[i]->arquivo.listas;
        if (velhas == novas) continue;
        mesmasListas = false;
        mesmosTextos = velhas && novas && novas->maquina == ts[i]->item.MaquinaAtual &&
                       novas->locale == modelo.ListaDefeitos.Locale() &&
                       MesmasEntradas(*velhas, *novas);
    }
    Carregador c(modelo, agora);
    if (mesmosTextos) {
        modelo.ListaDetalhe = anterior.modelo.ListaDetalhe;
        modelo.ListaDefeitos = anterior.modelo.ListaDefeitos;
        modelo.DefeitosAlerta = anterior.modelo.DefeitosAlerta;
        modelo.ContagemAlerta = anterior.modelo.ContagemAlerta;
        modelo.DefeitosCritico = anterior.modelo.DefeitosCritico;
        modelo.ContagemCritico = anterior.modelo.ContagemCritico;
        origem = anterior.origem;
    } else if (OrigemListas o; CarregaListasSobreAnterior(modelo, c, ts, anterior, o)) {
        origem = std::make_shared<const OrigemListas>(std::move(o));
    } else {
        for (const ArquivoTomado* t : ts) {
            c.MaquinaAtual = t->item.MaquinaAtual;
            c.CarregaListas(*t->arquivo.arquivo, t->arquivo.listas.get());
        }
    }
    if (atrasoValeAinda(anterior, ts, agora, mesmasMaquinas, locale)) {
        modelo.MaquinasAtrasadas = anterior.modelo.MaquinasAtrasadas;
        modelo.ListaAtraso = anterior.modelo.ListaAtraso;
        atraso = anterior.atraso;
    } else {
        // About as many as the last time: room for them from the start.
        modelo.MaquinasAtrasadas.Reserva(anterior.modelo.MaquinasAtrasadas.Count());
        modelo.ListaAtraso.Reserva(anterior.modelo.ListaAtraso.Count());
        std::uint16_t periodoPasta = 0;
        for (const ArquivoTomado* t : ts) {
            if (t->primeiroDaPasta) periodoPasta = t->periodo;
            c.MaquinaAtual = t->item.MaquinaAtual;
            c.PeriodoColetaAtual = periodoPasta;
            c.CarregaAtraso(*t->arquivo.arquivo, t->arquivo.listas.get());
        }
        atraso = anotaAtraso(ts, agora, c.AtrasoValeAte(), locale);
    }
    return tudo && mesmasListas;
}

// What lay below folders with sub-folders, for the scan to take whole (see
// TomadaInteira): the blocks of files taken whole so far, in scan order, and
// for each folder left with everything below it taken whole, what the next
// rebuild may take again.
class Subarvores : public TomadaInteira {
public:
    using Subarvore = ReconstrucaoAnterior::Subarvore;
    using Entrega = std::function<void(const std::shared_ptr<const PastaTomada>&)>;
    using PorListagem = QHash<const CachePastas::Listagem*, std::shared_ptr<const Subarvore>>;

    // toma hands a block's files on.
    Subarvores(const ReconstrucaoAnterior& anterior, CacheArquivos& cache, Entrega toma)
        : m_anterior(anterior), m_cache(cache), m_toma(std::move(toma)) {}

    // A folder without sub-folders taken whole.
    void Tomada(const std::shared_ptr<const PastaTomada>& p) {
        m_toma(p);
        m_servidos.push_back(p);
    }
    PorListagem Novas() && { return std::move(m_novas); }

    std::shared_ptr<const PastasAbaixo>
    Entra(const std::shared_ptr<const CachePastas::Listagem>& l) override {
        m_inicios.push_back(m_servidos.size());
        m_achadas.push_back(m_anterior.subarvores.value(l.get()));
        return m_achadas.back() ? m_achadas.back()->pastas : nullptr;
    }
    bool Toma(const std::shared_ptr<const CachePastas::Listagem>&) override {
        const Subarvore& s = *m_achadas.back();
        if (!m_cache.ServePastas(s.blocos)) return false;
        for (const auto& p : s.blocos)
            Tomada(p);
        return true;
    }
    void Sai(const std::shared_ptr<const CachePastas::Listagem>& l,
             std::shared_ptr<const PastasAbaixo> abaixo) override {
        const size_t inicio = m_inicios.back();
        std::shared_ptr<const Subarvore> achada = std::move(m_achadas.back());
        m_inicios.pop_back();
        m_achadas.pop_back();
        if (!abaixo) return;
        if (achada && achada->pastas == abaixo) { // taken whole again
            m_novas.insert(l.get(), std::move(achada));
            return;
        }
        auto s = std::make_shared<Subarvore>();
        s->listagem = l;
        s->pastas = std::move(abaixo);
        s->blocos.assign(m_servidos.cbegin() + qsizetype(inicio), m_servidos.cend());
        m_novas.insert(l.get(), std::move(s));
    }

private:
    const ReconstrucaoAnterior& m_anterior;
    CacheArquivos& m_cache;
    Entrega m_toma;
    std::vector<std::shared_ptr<const PastaTomada>> m_servidos;
    PorListagem m_novas;
    std::vector<size_t> m_inicios;                          // of each folder entered
    std::vector<std::shared_ptr<const Subarvore>> m_achadas; // of each folder entered
};

} // namespace

Modelo Reconstroi(const QString& raiz, double agora, const OpcoesReconstrucao& op) {
    Modelo modelo(op.locale);
    const QChar sep =
        op.locale.decimalPoint().isEmpty() ? QChar(u'.') : op.locale.decimalPoint().at(0);
    if (op.cache) op.cache->IniciaRodada();
    const auto anterior = op.cache ? op.cache->Anterior(op.locale) : nullptr;
    Esteira esteira(op, sep, !op.cache);

    const int nThreads = op.threads > 0 ? op.threads : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> pool;
    // Whatever leaves this function, an error included, stops and joins the
    // reading threads first.
    struct Juncao {
        Esteira& esteira;
        std::vector<std::thread>& pool;
        void junta() {
            esteira.Termina();
            for (auto& th : pool)
                if (th.joinable()) th.join();
        }
        ~Juncao() { junta(); }
    } juncao{esteira, pool};
    pool.reserve(size_t(nThreads));
    for (int t = 0; t < nThreads; ++t)
        pool.emplace_back([&] { esteira.Trabalha(); });

    // The fold, strictly in scan order. While the scan runs it takes what is
    // ready between folders; then it waits for each file in turn. With an
    // earlier result at hand it waits for all files and reuses what it can.
    // Progress is reported once the number of files is known.
    Carregador carregador(modelo, agora);
    std::uint16_t periodoPasta = 0;
    Tomados todos;
    qsizetype dobrados = 0;
    bool parar = false, varrido = false;
    // Progress after each file, as if the total had been known from the start:
    // what is folded during the scan is reported when it ends.
    QSet<QString> vistas; // machines met, when the model is only made at the end
    struct Pendente {
        QString maquina;
        int lidas, feitos;
    };
    std::vector<Pendente> pendentes;
    qsizetype tomados = 0; // files taken whole with their folder (see aoListar)
    // Folders and links the scan could not take, each with the number of files
    // met before it: listed among the unreadable files in scan order.
    std::vector<std::pair<qsizetype, ArquivoIlegivel>> pastasIlegiveis;
    size_t pastasAnotadas = 0;
    auto anotaPastasAte = [&](qsizetype arquivo) {
        for (; pastasAnotadas < pastasIlegiveis.size() &&
               pastasIlegiveis[pastasAnotadas].first <= arquivo;
             ++pastasAnotadas)
            modelo.Ilegiveis.append(pastasIlegiveis[pastasAnotadas].second);
    };
    auto informa = [&](const QString& maquina) {
        if (!op.progresso) return;
        if (anterior) vistas.insert(maquina);
        const int lidas = int(anterior ? vistas.size() : modelo.Maquinas.size());
        const int feitos = int(dobrados + tomados);
        if (!varrido)
            pendentes.push_back({maquina, lidas, feitos});
        else
            op.progresso(maquina, lidas, feitos, int(esteira.Publicados() + tomados));
    };
    auto dobra = [&](bool espera) {
        while (!parar && dobrados < esteira.Publicados()) {
            Trabalho* t = esteira.Pronto(dobrados, espera);
            if (!t) return;
            if (!anterior) {
                if (t->primeiroDaPasta) periodoPasta = t->periodo;
                carregador.MaquinaAtual = t->item.MaquinaAtual;
                carregador.PeriodoColetaAtual = periodoPasta;
                carregador.CarregaArquivo(*t->arquivo.arquivo, t->arquivo.listas.get());
            }
            if (!op.cache) {
                anotaPastasAte(dobrados);
                anotaIlegivel(modelo, t->item, *t->arquivo.arquivo);
            }
            esteira.Consumido(dobrados++);
            informa(t->item.MaquinaAtual);
            parar = esteira.Cancelado();
        }
    };
    QString pastaAnterior;
    // A folder known to be unchanged whose files the cache still holds as the
    // last rebuild took them is taken whole, without a trip through the workers.
    auto toma = [&](const std::shared_ptr<const PastaTomada>& p) {
        for (const ArquivoTomado& a : p->arquivos)
            todos.push_back(&a);
        const ItemVarredura& it = p->arquivos.front().item;
        esteira.Pulada(it.pasta);
        pastaAnterior = it.pasta;
        tomados += qsizetype(p->arquivos.size());
        informa(it.MaquinaAtual);
    };
    std::optional<Subarvores> subarvores;
    if (anterior && op.mudadas) subarvores.emplace(*anterior, *op.cache, toma);
    auto aoListar = [&](const std::shared_ptr<const CachePastas::Listagem>& l, bool inalterado) {
        if (!inalterado || !l->folha) return false;
        const auto p = anterior->pastas.constFind(l.get());
        if (p == anterior->pastas.cend() || !op.cache->ServePasta(**p)) return false;
        subarvores->Tomada(*p);
        return true;
    };
    VarreDiretorio(
        raiz,
        [&](ItemVarredura&& it) {
            const bool novaPasta = it.pasta != pastaAnterior;
            if (novaPasta) pastaAnterior = it.pasta;
            const ArquivoTomado* t = esteira.Publica(std::move(it));
            if (op.cache) todos.push_back(t);
            if (novaPasta) dobra(false);
            parar = parar || esteira.Cancelado();
            return !parar;
        },
        op.cache ? &op.cache->Pastas() : nullptr, op.cancelar, op.cache ? op.mudadas : nullptr,
        anterior && op.mudadas ? AoListarPasta(aoListar) : AoListarPasta(),
        subarvores ? &*subarvores : nullptr, [&](const QString& relativo, MotivoIlegivel motivo) {
            const qsizetype antes = op.cache ? qsizetype(todos.size()) : esteira.Publicados();
            pastasIlegiveis.push_back({antes, {relativo, TextoMotivo(motivo)}});
        });
    esteira.FimDaVarredura();
    varrido = true;
    for (const Pendente& p : pendentes)
        op.progresso(p.maquina, p.lidas, p.feitos, int(esteira.Publicados() + tomados));
    pendentes = {};
    dobra(true);
    // A reading stopped (cancelled, or an error on a reading thread) leaves
    // files published but never parsed: nothing below may look at them.
    parar = parar || esteira.Cancelado() || dobrados < esteira.Publicados();
    std::shared_ptr<ReconstrucaoAnterior> novo;
    if (!op.cache) anotaPastasAte(std::numeric_limits<qsizetype>::max());
    if (op.cache && !parar) {
        for (size_t i = 0; i < todos.size(); ++i) {
            anotaPastasAte(qsizetype(i));
            anotaIlegivel(modelo, todos[i]->item, *todos[i]->arquivo.arquivo);
        }
        anotaPastasAte(std::numeric_limits<qsizetype>::max());
        const auto grupos = agrupa(todos, anterior.get());
        const Maquinas& maquinas = grupos->maquinas;
        std::shared_ptr<const Atraso> atraso;
        std::shared_ptr<const OrigemListas> origem;
        if (!anterior)
            atraso = anotaAtraso(todos, agora, carregador.AtrasoValeAte(), op.locale);
        if (anterior && dobraSobreAnterior(modelo, todos, maquinas, *anterior, agora, op.locale,
                                           grupos == anterior->agrupamento, atraso, origem)) {
            // All as before but the overdue list: what is kept about it stays.
            novo = std::make_shared<ReconstrucaoAnterior>();
            novo->modelo = modelo;
            novo->listas = anterior->listas;
            novo->maquinas = anterior->maquinas;
            // Folders may have been listed again all the same (their files
            // are the same objects): the blocks follow this scan's listings.
            anotaPastas(*novo, todos, anterior.get());
        } else {
            novo = anotaAnterior(modelo, todos, maquinas, anterior.get());
        }
        novo->agrupamento = grupos;
        novo->atraso = std::move(atraso);
        novo->origem = std::move(origem);
        if (subarvores) novo->subarvores = std::move(*subarvores).Novas();
    }

    juncao.junta();
    if (const std::exception_ptr falha = esteira.Falha()) std::rethrow_exception(falha);
    if (op.cache) {
        if (novo) op.cache->GuardaAnterior(std::move(novo));
        op.cache->TerminaRodada();
    }
    return modelo;
}

} // namespace qb::core
