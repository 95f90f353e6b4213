#include "loading/ListasSobreAnterior.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace qb::core {

namespace {

// The defect list and the tallies from the earlier ones when few files'
// texts changed (the files in the same places). Their entries' order is that
// of first occurrence, and stays for what happens before or after the changed
// files:
// - a tally name is taken off what each changed file added then and put on
//   what it adds now, when it first occurred in an earlier file that did not
//   change (tally names recur in most files);
// - the defect list keeps the entries first met before the first changed file
//   and those first met after the last, meeting again those in between, when
//   none of the files in between holds one of the later entries now and no
//   entry that the files in between no longer hold is held elsewhere.
// Else false, with the lists untouched. Each file's texts must be prepared for
// its machine and the model's locale (an unreadable file's are empty).
bool contaSobreAnterior(Modelo& modelo, const Tomados& ts, const ReconstrucaoAnterior& anterior,
                        OrigemListas& origem) {
    const OrigemListas* antes = anterior.origem.get();
    const ReconstrucaoAnterior::Listas* listas = anterior.listas.get();
    if (!antes || !listas || listas->size() != ts.size()) return false;
    std::vector<qsizetype> mudados;
    for (size_t i = 0; i < ts.size(); ++i)
        if ((*listas)[i] != ts[i]->arquivo.listas) mudados.push_back(qsizetype(i));
    if (mudados.empty()) return false;
    auto novas = [&](qsizetype i) -> const ListasDoArquivo* {
        const ArquivoTomado* t = ts[size_t(i)];
        return t->arquivo.arquivo->lido ? t->arquivo.listas.get() : nullptr;
    };
    OrigemListas o;
    o.alerta = antes->alerta;
    o.critico = antes->critico;
    o.primeiroAlerta = antes->primeiroAlerta;
    o.primeiroCritico = antes->primeiroCritico;

    // The tallies.
    auto conta = [&](const std::vector<ListasDoArquivo::Contagem>& entradas,
                     const ListaTexto& nomes, std::vector<qint64>& vezes,
                     const std::vector<qsizetype>& primeiro, qsizetype i, qint64 sinal) {
        for (const auto& e : entradas) {
            // A name first met in a changed file fails here, with that
            // file's earlier texts.
            const int k = nomes.IndexOfChave(e.chave);
            if (k < 0 || primeiro[size_t(k)] >= i) return false;
            vezes[size_t(k)] += sinal * e.vezes;
        }
        return true;
    };
    auto ajusta = [&](const ListasDoArquivo& l, qsizetype i, qint64 sinal) {
        return conta(l.alerta, anterior.modelo.DefeitosAlerta, o.alerta, o.primeiroAlerta, i,
                     sinal) &&
               conta(l.critico, anterior.modelo.DefeitosCritico, o.critico, o.primeiroCritico, i,
                     sinal);
    };
    for (const qsizetype i : mudados) {
        const ListasDoArquivo* velhas = (*listas)[size_t(i)].get();
        const ListasDoArquivo* l = novas(i);
        if ((velhas && !ajusta(*velhas, i, -1)) || (l && !ajusta(*l, i, 1))) return false;
    }

    // The defect list: before the first changed file, between it and the last
    // one, after it.
    const ListaTexto& lista = anterior.modelo.ListaDefeitos;
    const std::vector<qsizetype>& primeiro = antes->primeiroDefeito;
    const qsizetype de = mudados.front(), ate = mudados.back();
    const int inicio = int(std::lower_bound(primeiro.cbegin(), primeiro.cend(), de) -
                           primeiro.cbegin());
    const int fim = int(std::upper_bound(primeiro.cbegin(), primeiro.cend(), ate) -
                        primeiro.cbegin());
    std::vector<qsizetype> arquivos = antes->arquivosDefeito;
    QHash<QString, qsizetype> estreantes; // entries no file held before, in how many files
    for (const qsizetype i : mudados) {
        if (const ListasDoArquivo* velhas = (*listas)[size_t(i)].get())
            for (const auto& d : velhas->defeitos) {
                const int k = lista.IndexOfChave(d.chave);
                if (k < 0) return false;
                --arquivos[size_t(k)];
            }
        if (const ListasDoArquivo* l = novas(i))
            for (const auto& d : l->defeitos) {
                const int k = lista.IndexOfChave(d.chave);
                if (k >= 0)
                    ++arquivos[size_t(k)];
                else
                    ++estreantes[d.chave];
            }
    }
    QStringList textos, chaves;
    std::vector<qsizetype> primeiros, quantos;
    QSet<QString> meio;
    for (qsizetype i = de; i <= ate; ++i) {
        const ListasDoArquivo* l = novas(i);
        if (!l) continue;
        for (const auto& d : l->defeitos) {
            const int k = lista.IndexOfChave(d.chave);
            if (k >= 0 && k < inicio) continue; // met before
            if (k >= fim) return false;         // met after: it would move ahead
            if (meio.contains(d.chave)) continue;
            meio.insert(d.chave);
            textos.append(d.texto);
            chaves.append(d.chave);
            primeiros.push_back(i);
            quantos.push_back(k >= 0 ? arquivos[size_t(k)] : estreantes.value(d.chave));
        }
    }
    bool iguais = fim - inicio == textos.size();
    for (int k = inicio; k < fim; ++k) {
        iguais = iguais && lista[k] == textos[k - inicio];
        // An entry gone from the files in between, still held after them.
        if (arquivos[size_t(k)] > 0 && !meio.contains(lista.Dobra(lista[k]))) return false;
    }
    o.primeiroDefeito.reserve(primeiro.size() + primeiros.size());
    o.primeiroDefeito.assign(primeiro.cbegin(), primeiro.cbegin() + inicio);
    o.primeiroDefeito.insert(o.primeiroDefeito.end(), primeiros.cbegin(), primeiros.cend());
    o.primeiroDefeito.insert(o.primeiroDefeito.end(), primeiro.cbegin() + fim, primeiro.cend());
    o.arquivosDefeito.reserve(arquivos.size() + quantos.size());
    o.arquivosDefeito.assign(arquivos.cbegin(), arquivos.cbegin() + inicio);
    o.arquivosDefeito.insert(o.arquivosDefeito.end(), quantos.cbegin(), quantos.cend());
    o.arquivosDefeito.insert(o.arquivosDefeito.end(), arquivos.cbegin() + fim, arquivos.cend());

    modelo.ListaDefeitos = lista;
    if (!iguais) modelo.ListaDefeitos.SubstituiDistintos(inicio, fim, textos, chaves);
    modelo.DefeitosAlerta = anterior.modelo.DefeitosAlerta;
    modelo.ContagemAlerta = anterior.modelo.ContagemAlerta;
    modelo.DefeitosCritico = anterior.modelo.DefeitosCritico;
    modelo.ContagemCritico = anterior.modelo.ContagemCritico;
    for (size_t k = 0; k < o.alerta.size(); ++k)
        if (o.alerta[k] != antes->alerta[k])
            modelo.ContagemAlerta.Set(int(k), QString::number(o.alerta[k]));
    for (size_t k = 0; k < o.critico.size(); ++k)
        if (o.critico[k] != antes->critico[k])
            modelo.ContagemCritico.Set(int(k), QString::number(o.critico[k]));
    origem = std::move(o);
    return true;
}

} // namespace

bool CarregaListasSobreAnterior(Modelo& modelo, Carregador& c, const Tomados& ts,
                                const ReconstrucaoAnterior& anterior, OrigemListas& origem) {
    std::vector<const ListasDoArquivo*> lidas;
    std::vector<qsizetype> indices;
    lidas.reserve(ts.size());
    indices.reserve(ts.size());
    for (size_t i = 0; i < ts.size(); ++i) {
        const ArquivoTomado* t = ts[i];
        const ListasDoArquivo* l = t->arquivo.listas.get();
        if (!l || l->maquina != t->item.MaquinaAtual || l->locale != modelo.ListaDefeitos.Locale())
            return false;
        if (t->arquivo.arquivo->lido) {
            lidas.push_back(l);
            indices.push_back(qsizetype(i));
        }
    }
    const ReconstrucaoAnterior::Listas* antes = anterior.listas.get();
    qsizetype total = 0;
    if (antes)
        for (const auto& l : *antes)
            total += l ? l->detalhe.size() : 0;
    if (!antes || total != anterior.modelo.ListaDetalhe.Count()) {
        for (const ListasDoArquivo* l : lidas)
            modelo.ListaDetalhe.Append(l->detalhe);
    } else {
        // Files whose texts are the same objects at the start and at the end.
        const size_t n = std::min(antes->size(), ts.size());
        size_t inicio = 0, fim = 0;
        while (inicio < n && (*antes)[inicio] == ts[inicio]->arquivo.listas)
            ++inicio;
        while (fim < n - inicio &&
               (*antes)[antes->size() - 1 - fim] == ts[ts.size() - 1 - fim]->arquivo.listas)
            ++fim;
        qsizetype entradasInicio = 0, entradasFim = 0;
        for (size_t i = 0; i < inicio; ++i)
            entradasInicio += (*antes)[i]->detalhe.size();
        for (size_t i = antes->size() - fim; i < antes->size(); ++i)
            entradasFim += (*antes)[i]->detalhe.size();
        std::vector<TrechoTextos> meio;
        for (size_t i = inicio; i < ts.size() - fim; ++i)
            if (ts[i]->arquivo.arquivo->lido) meio.push_back(ts[i]->arquivo.listas->detalhe);
        const ListaSegmentos& velha = anterior.modelo.ListaDetalhe;
        const qsizetype de = velha.SegmentoQueComeca(entradasInicio),
                        ate = velha.SegmentoQueComeca(total - entradasFim);
        if (de >= 0 && ate >= de) {
            modelo.ListaDetalhe = velha;
            modelo.ListaDetalhe.SubstituiSegmentos(de, ate, meio);
        } else {
            for (const ListasDoArquivo* l : lidas)
                modelo.ListaDetalhe.Append(l->detalhe);
        }
    }
    if (!contaSobreAnterior(modelo, ts, anterior, origem))
        c.CarregaContagens(lidas, indices, origem);
    return true;
}

} // namespace qb::core
