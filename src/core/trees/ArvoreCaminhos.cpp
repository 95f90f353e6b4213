#include "trees/ArvoreCaminhos.h"

#include <QThreadPool>
#include <algorithm>
#include <memory>

#include "platform/BaixaPrioridadeDestaThread.h"
#include "trees/RemoveAcentos.h"
#include "trees/TextoParaInteiro.h"

namespace qb::core {

QString ErroConversao::Mensagem() const {
    return QStringLiteral("'%1' is not a valid integer value").arg(parte);
}

ArvoreCaminhos::ArvoreCaminhos() = default;
ArvoreCaminhos::~ArvoreCaminhos() {
    Q_ASSERT_X(m_observadores.isEmpty(), "~ArvoreCaminhos",
               "observers must detach before the tree dies");
}

void ArvoreCaminhos::AdicionaObservador(ObservadorArvore* o) {
    if (o && !m_observadores.contains(o)) m_observadores.append(o);
}

void ArvoreCaminhos::RemoveObservador(ObservadorArvore* o) {
    m_observadores.removeAll(o);
}

void ArvoreCaminhos::marca(NoArvore* no, int estado) {
    if (no->m_marca != m_marca) {
        no->m_marca = m_marca;
        no->m_iconeMarcado = -1;
    }
    if (no->m_iconeMarcado < estado) no->m_iconeMarcado = estado;
}

void ArvoreCaminhos::assenta(NoArvore* no) {
    if (no->m_icone == no->m_iconeMarcado) return;
    no->m_icone = no->m_iconeMarcado;
    for (auto* o : m_observadores)
        o->iconChanged(no);
}

const QString* ArvoreCaminhos::interna(QStringView texto) {
    auto it = m_textos.find(texto);
    if (it == m_textos.end()) it = m_textos.insert(texto.toString()).first;
    return &*it;
}

void ArvoreCaminhos::conta(NoArvore* no, int estado, int delta) {
    if (estado < 0 || estado > 3) {
        m_contagemValida = false;
        return;
    }
    quint8& c = no->m_terminam[size_t(estado)];
    if ((delta > 0 && c == 0xff) || (delta < 0 && c == 0)) {
        m_contagemValida = false;
        return;
    }
    c = quint8(c + delta);
}

void ArvoreCaminhos::eleva(NoArvore* no, int estado) {
    if (no->m_icone >= estado) return;
    no->m_icone = estado;
    for (auto* o : m_observadores)
        o->iconChanged(no);
}

std::optional<ErroConversao> ArvoreCaminhos::MontaArvore(const QString& entrada) {
    SeparaPartes(entrada, m_partesCaminho);
    const auto& partes = m_partesCaminho.partes;
    if (partes.isEmpty()) return ErroConversao{QString()};
    const std::optional<int> estado = TextoParaInteiro(partes.last());
    if (!estado) return ErroConversao{partes.last().toString()};
    const int n = int(partes.size()) - 1;
    if (n == 0) return std::nullopt;

    const int lembrados = int(m_caminhoAnterior.size());
    m_caminhoAnterior.resize(n);

    // Walk down the levels that exist already, raising their icons on the way.
    NoArvore* atual = &m_raiz;
    int k = 0;
    for (; k < n; ++k) {
        NoArvore* achado = k < lembrados ? m_caminhoAnterior[k] : nullptr;
        if (!achado || achado->m_pai != atual || *achado->m_texto != partes[k]) {
            TextoDobrado(partes[k], m_chave);
            achado = m_indice.Procura(atual, m_chave);
            if (!achado) break;
        }
        m_caminhoAnterior[k] = atual = achado;
        marca(atual, *estado);
        eleva(atual, *estado);
    }
    if (k == n) {
        conta(atual, *estado, +1);
        return std::nullopt;
    }

    // New levels go below the deepest match, which takes the entry's spelling.
    if (atual != &m_raiz && *atual->m_texto != partes[k - 1]) {
        atual->m_texto = interna(partes[k - 1]);
        for (auto* o : m_observadores)
            o->textChanged(atual);
    }

    // Build the missing chain detached, then hang it in with one notification.
    const int iconeNovo = *estado > -1 ? *estado : -1;
    auto novo = [&](int j) {
        auto no = novoNo();
        no->m_texto = interna(partes[j]);
        no->m_icone = iconeNovo;
        no->m_marca = m_marca;
        no->m_iconeMarcado = iconeNovo;
        m_indice.Numera(no.get()); // before its children are keyed under it
        m_caminhoAnterior[j] = no.get();
        return no;
    };
    const QString chaveTopo = m_chave; // folded part k, from the failed lookup
    auto topo = novo(k);
    NoArvore* ultimo = topo.get();
    for (int j = k + 1; j < n; ++j) {
        auto filho = novo(j);
        filho->m_pai = ultimo;
        TextoDobrado(partes[j], m_chave);
        m_indice.Insere(ultimo, m_chave, filho.get());
        NoArvore* f = filho.get();
        ultimo->m_filhos.push_back(std::move(filho));
        ultimo = f;
    }

    const int linha = int(atual->m_filhos.size());
    for (auto* o : m_observadores)
        o->aboutToAppend(atual, linha);
    topo->m_pai = atual;
    topo->m_linha = linha;
    m_indice.Insere(atual, chaveTopo, topo.get());
    atual->m_filhos.push_back(std::move(topo));
    m_numNos += n - k;
    conta(ultimo, *estado, +1);
    for (auto* o : m_observadores)
        o->appended();
    return std::nullopt;
}

void ArvoreCaminhos::ZeraEstadosDetalhe() {
    std::vector<NoArvore*> pilha;
    for (auto it = m_raiz.m_filhos.rbegin(); it != m_raiz.m_filhos.rend(); ++it)
        pilha.push_back(it->get());
    while (!pilha.empty()) {
        NoArvore* no = pilha.back();
        pilha.pop_back();
        no->m_iconeMarcado = 0;
        no->m_terminam = {};
        if (no->m_icone != 0) {
            no->m_icone = 0;
            for (auto* o : m_observadores)
                o->iconChanged(no);
        }
        for (auto it = no->m_filhos.rbegin(); it != no->m_filhos.rend(); ++it)
            pilha.push_back(it->get());
    }
    m_contagemValida = true;
}

NoArvore* ArvoreCaminhos::achaTerminal(const QString& entrada, int& estado) {
    SeparaPartes(entrada, m_partesCaminho);
    const auto& partes = m_partesCaminho.partes;
    estado = -1;
    if (partes.isEmpty()) return nullptr;
    const std::optional<int> e = TextoParaInteiro(partes.last());
    if (!e) return nullptr;
    estado = *e;
    NoArvore* atual = &m_raiz;
    for (qsizetype k = 0; atual && k + 1 < partes.size(); ++k) {
        TextoDobrado(partes[k], m_chave);
        atual = m_indice.Procura(atual, m_chave);
    }
    return atual;
}

bool ArvoreCaminhos::TrocaEntradas(const QStringList& antes, const QStringList& depois) {
    return troca(antes, depois, depois.size());
}

bool ArvoreCaminhos::TrocaEntradas(const ListaSegmentos& antes, const ListaSegmentos& depois) {
    const std::vector<TrechoTextos>& a = antes.Segmentos();
    const std::vector<TrechoTextos>& d = depois.Segmentos();
    const auto [p, f] = antes.SegmentosComuns(depois);
    auto meio = [](const std::vector<TrechoTextos>& s, size_t de, size_t ate) {
        QStringList r;
        for (size_t k = de; k < ate; ++k)
            s[k].ParaCada([&](const QString& e) { r.append(e); });
        return r;
    };
    return troca(meio(a, p, a.size() - f), meio(d, p, d.size() - f), depois.Count());
}

bool ArvoreCaminhos::troca(const QStringList& antes, const QStringList& depois, qsizetype total) {
    if (!m_contagemValida) return false;
    const qsizetype na = antes.size(), nd = depois.size();
    qsizetype p = 0;
    while (p < na && p < nd && antes[p] == depois[p])
        ++p;
    qsizetype f = 0;
    while (f < na - p && f < nd - p && antes[na - 1 - f] == depois[nd - 1 - f])
        ++f;
    const qsizetype saem = na - p - f, entram = nd - p - f;
    if (saem + entram > std::max<qsizetype>(256, total / 16)) return false;

    // First everything that can refuse, so a refusal leaves the tree as it was:
    // the nodes where the leaving entries end, and the states of the new ones.
    std::vector<std::pair<NoArvore*, int>> fim;
    fim.reserve(size_t(saem));
    for (qsizetype i = p; i < na - f; ++i) {
        int estado;
        NoArvore* no = achaTerminal(antes[i], estado);
        if (estado < 0 && !no) continue; // no state: it never changed the tree
        if (estado < 0 || estado > 3 || !no) return false;
        if (no == &m_raiz) continue; // only a state
        if (no->m_terminam[size_t(estado)] == 0) return false;
        fim.push_back({no, estado});
    }
    for (qsizetype i = p; i < nd - f; ++i) {
        SeparaPartes(depois[i], m_partesCaminho);
        if (m_partesCaminho.partes.isEmpty()) continue;
        const std::optional<int> e = TextoParaInteiro(m_partesCaminho.partes.last());
        if (e && (*e < 0 || *e > 3)) return false;
    }

    // Every node on a changed entry's path gets its icon worked out again.
    std::vector<NoArvore*> afetados;
    for (auto [no, estado] : fim) {
        conta(no, estado, -1);
        for (NoArvore* a = no; a != &m_raiz; a = a->m_pai)
            afetados.push_back(a);
    }
    for (qsizetype i = p; i < nd - f; ++i) {
        if (MontaArvore(depois[i])) continue;
        // An entry below the root leaves its path in m_caminhoAnterior.
        if (m_partesCaminho.partes.size() < 2) continue;
        for (NoArvore* a = m_caminhoAnterior.back(); a != &m_raiz; a = a->m_pai)
            afetados.push_back(a);
    }
    std::sort(afetados.begin(), afetados.end());
    afetados.erase(std::unique(afetados.begin(), afetados.end()), afetados.end());
    std::vector<std::pair<int, NoArvore*>> porNivel;
    porNivel.reserve(afetados.size());
    for (NoArvore* no : afetados) {
        int nivel = 0;
        for (const NoArvore* a = no; a != &m_raiz; a = a->m_pai)
            ++nivel;
        porNivel.push_back({nivel, no});
    }
    // Deepest first: a node's icon is the worst of 0, the entries ending at it
    // and its children's icons.
    std::sort(porNivel.begin(), porNivel.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto [nivel, no] : porNivel) {
        int icone = 0;
        for (int e = 3; e > 0; --e)
            if (no->m_terminam[size_t(e)]) {
                icone = e;
                break;
            }
        for (const auto& c : no->m_filhos)
            icone = std::max(icone, c->m_icone);
        if (icone != no->m_icone) {
            no->m_icone = icone;
            for (auto* o : m_observadores)
                o->iconChanged(no);
        }
    }
    return m_contagemValida;
}

void ArvoreCaminhos::Reserva(qsizetype nos) {
    m_indice.Reserva(nos);
}

void ArvoreCaminhos::Compacta() {
    m_indice.Compacta();
}

void ArvoreCaminhos::Clear() {
    if (Vazia()) return;
    for (auto* o : m_observadores)
        o->aboutToClear();
    auto nos = std::move(m_raiz.m_filhos);
    m_raiz.m_filhos.clear();
    auto indice = std::make_shared<IndiceFilhos>(std::move(m_indice));
    m_indice = IndiceFilhos();
    m_caminhoAnterior.clear();
    m_contagemValida = true;
    m_textos.clear();
    const qsizetype numNos = m_numNos;
    m_numNos = 0;
    // The blocks the nodes were made in go with them, freed after them.
    auto blocos = std::make_shared<decltype(m_blocos)>(std::move(m_blocos));
    m_blocos.clear();
    m_livre = nullptr;
    m_livres = 0;
    for (auto* o : m_observadores)
        o->cleared();
    // Freeing a large tree takes a while; it no longer belongs to anyone, so
    // it is freed on a pool thread and the caller (the window) goes on.
    if (numNos > 20000) {
        auto pacote = std::make_shared<std::vector<std::unique_ptr<NoArvore>>>(std::move(nos));
        QThreadPool::globalInstance()->start([pacote, indice, blocos]() mutable {
            BaixaPrioridadeDestaThread();
            NoArvore::Descarta(std::move(*pacote));
            indice.reset();
            blocos.reset();
        });
    } else {
        NoArvore::Descarta(std::move(nos));
    }
}

// Nodes made one by one cost the allocator's own 16 bytes each (a node of 64
// takes 80): they are made in blocks instead, each half the tree's size so far
// (64 to 16,384 nodes), so at most a third of what a tree holds lies unused.
std::unique_ptr<NoArvore> ArvoreCaminhos::novoNo() {
    if (m_livres == 0)
        novoBloco(std::clamp<size_t>(size_t(std::max<qsizetype>(m_numNos, 0)) / 2, 64, 16384));
    --m_livres;
    std::unique_ptr<NoArvore> no(::new (m_livre++) NoArvore());
    no->m_doBloco = true;
    return no;
}

void ArvoreCaminhos::novoBloco(size_t nos) {
    m_blocos.push_back(std::make_unique_for_overwrite<std::byte[]>(sizeof(NoArvore) * nos));
    m_livre = reinterpret_cast<NoArvore*>(m_blocos.back().get());
    m_livres = nos;
}

std::unique_ptr<ArvoreCaminhos> ArvoreCaminhos::Clona() const {
    auto c = std::make_unique<ArvoreCaminhos>();
    c->m_marca = m_marca;
    c->m_numNos = m_numNos;
    c->m_contagemValida = m_contagemValida;
    c->m_indice = m_indice.CopiaSemNos();
    // The copy's own texts, each node pointed at its copy of its text.
    QHash<const QString*, const QString*> textoDaCopia;
    textoDaCopia.reserve(qsizetype(m_textos.size()));
    c->m_textos.reserve(m_textos.size());
    for (const QString& t : m_textos)
        textoDaCopia.insert(&t, &*c->m_textos.insert(t).first);
    // The copy's nodes in one block of their exact number: a large tree is
    // copied after every change.
    if (m_numNos > 0) c->novoBloco(size_t(m_numNos));
    // Iterative, as everything that walks a tree here: entries may be deep.
    std::vector<std::pair<const NoArvore*, NoArvore*>> pilha{{&m_raiz, &c->m_raiz}};
    while (!pilha.empty()) {
        const auto [de, para] = pilha.back();
        pilha.pop_back();
        para->m_filhos.reserve(de->m_filhos.size());
        for (const auto& f : de->m_filhos) {
            auto n = c->novoNo();
            n->m_texto = textoDaCopia.value(f->m_texto, &NoArvore::semTexto());
            n->m_icone = f->m_icone;
            n->m_linha = f->m_linha;
            n->m_marca = f->m_marca;
            n->m_iconeMarcado = f->m_iconeMarcado;
            n->m_terminam = f->m_terminam;
            n->m_id = f->m_id;
            n->m_pai = para;
            c->m_indice.Registra(n.get());
            pilha.push_back({f.get(), n.get()});
            para->m_filhos.push_back(std::move(n));
        }
    }
    return c;
}

const NoArvore* ArvoreCaminhos::Procura(const NoArvore* pai, const QString& texto) const {
    QString chave;
    TextoDobrado(texto, chave);
    return m_indice.Procura(pai, chave);
}

void ArvoreCaminhos::IniciaMarcacao() {
    ++m_marca;
    m_contagemValida = false; // pruning drops nodes with their counts
}

void ArvoreCaminhos::renumeraDesde(NoArvore* pai, int linha) {
    for (int i = linha; i < int(pai->m_filhos.size()); ++i)
        pai->m_filhos[size_t(i)]->m_linha = i;
}

void ArvoreCaminhos::tiraDoIndice(const NoArvore* subarvore) {
    std::vector<const NoArvore*> pilha{subarvore};
    while (!pilha.empty()) {
        const NoArvore* no = pilha.back();
        pilha.pop_back();
        TextoDobrado(*no->m_texto, m_chave);
        m_indice.Remove(no->m_pai, m_chave);
        for (const auto& f : no->m_filhos)
            pilha.push_back(f.get());
    }
}

void ArvoreCaminhos::RemoveNaoAlcancados() {
    // An entry that reaches a node reaches its ancestors too, so the unreached
    // nodes form whole subtrees: remove those whose parent was reached.
    std::vector<NoArvore*> pilha{&m_raiz};
    while (!pilha.empty()) {
        NoArvore* pai = pilha.back();
        pilha.pop_back();
        auto& filhos = pai->m_filhos;
        // Back to front, so the rows of the ranges still to go stay valid.
        int i = int(filhos.size()) - 1;
        while (i >= 0) {
            if (filhos[size_t(i)]->m_marca == m_marca) {
                assenta(filhos[size_t(i)].get());
                pilha.push_back(filhos[size_t(i)].get());
                --i;
                continue;
            }
            const int ultima = i;
            while (i >= 0 && filhos[size_t(i)]->m_marca != m_marca)
                --i;
            const int primeira = i + 1;

            for (auto* o : m_observadores)
                o->aboutToRemove(pai, primeira, ultima);
            m_caminhoAnterior.clear();
            std::vector<std::unique_ptr<NoArvore>> fora;
            fora.reserve(size_t(ultima - primeira + 1));
            for (int r = primeira; r <= ultima; ++r) {
                tiraDoIndice(filhos[size_t(r)].get());
                fora.push_back(std::move(filhos[size_t(r)]));
            }
            filhos.erase(filhos.begin() + primeira, filhos.begin() + ultima + 1);
            renumeraDesde(pai, primeira);
            m_numNos -= NoArvore::Descarta(std::move(fora));
            for (auto* o : m_observadores)
                o->removed();
        }
    }
}

} // namespace qb::core
