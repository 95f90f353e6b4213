/*
 * Le turns file bytes into a tree of Arquivo, Canal, Norma, Medida and Banda values, and
 * Carregador::carrega folds one such tree into the Modelo under the machine named in MaquinaAtual.
 * Each norm is read as dated measurements by leDatada or, when that fails, as undated band lists
 * by leSemData, and carrega replays both shapes into Data_Medida. Bands of the newest dated
 * measurement, and every undated band, go through atual, which worsens the norm, point and machine
 * states and appends to the detail, defect and overdue lists. Lookups use Modelo::acha, which is
 * case-blind through the locale, or indice, which compares names exactly.
 */
#pragma once

// The plain way of reading measurement files, kept as the reference the fast
// reader and fold are checked against: decode the whole text, build the lenient
// reader's document, walk it, and fold band by band with linear case-blind
// finds. Slow and simple on purpose.

#include "loading/ArquivoLido.h"
#include "loading/Carregador.h"
#include "loading/Json.h"
#include "loading/TextoArquivo.h"
#include "loading/TextoParaNumero.h"
#include "model/Registros.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <vector>

namespace qb::test::ref {

using core::EstadoAlarme;
using core::json::Membro;
using core::json::ParaCadaItem;
using core::json::Value;

// ok stays false when leBanda fails, yet such a band still takes its slot in the measurement, so a
// band's index matches its position in the file.
struct Banda {
    bool ok = false;
    QString nome;
    EstadoAlarme estado = core::SemAlarme;
};
// semBandas marks an item with no "Bandas" member; it is stored as the last measurement of its
// norm.
struct Medida {
    QString dataTexto;
    double data = 0;
    bool semBandas = false;
    std::vector<Banda> bandas;
};
// A norm whose dated read failed partway has both medidas, up to the failure, and listas from the
// undated read; semData tells carrega to replay the lists.
struct Norma {
    QString nome;
    double maisRecente = 0;
    std::vector<Medida> medidas;
    bool semData = false;
    std::vector<std::vector<Banda>> listas;
};
struct Canal {
    QString nome;
    std::vector<Norma> normas;
};
struct Arquivo {
    bool lido = false;
    std::vector<Canal> canais;
};

// All four members must be present as text and the three numbers must parse with sep; any miss
// returns false with out untouched. Classifica receives the value and then both alarm levels.
inline bool leBanda(const Value& v, QChar sep, Banda& out) {
    const Value* nome = Membro(v, u"Nome_da_Banda");
    if (!nome) return false;
    auto nomeTxt = core::json::Texto(*nome);
    if (!nomeTxt) return false;
    float num[3];
    const char16_t* campos[3] = {u"Valor", u"Alarme_1", u"Alarme_2"};
    for (int k = 0; k < 3; ++k) {
        const Value* m = Membro(v, campos[k]);
        if (!m) return false;
        auto t = core::json::Texto(*m);
        if (!t) return false;
        auto f = core::TextoParaNumero(*t, sep);
        if (!f) return false;
        num[k] = *f;
    }
    out.ok = true;
    out.nome = *nomeTxt;
    out.estado = core::Classifica(num[0], num[1], num[2]);
    return true;
}

// The first pass finds the largest date and fails if any item lacks "Data" before anything is
// stored; maisRecente starts at 0, so dates 45000 and 45010 give 45010. The second pass builds the
// measurements.
inline bool leDatada(const Value& tec, QChar sep, Norma& n) {
    const Value* lista = Membro(tec, u"Data");
    if (!lista) return false;
    double maisRecente = 0;
    bool falhou = false;
    ParaCadaItem(*lista, [&](const Value& e) {
        if (falhou) return;
        const Value* d = Membro(e, u"Data");
        if (!d) {
            falhou = true;
            return;
        }
        const double x = core::json::Numero(*d);
        if (x > maisRecente) maisRecente = x;
    });
    if (falhou) return false;
    n.maisRecente = maisRecente;
    ParaCadaItem(*lista, [&](const Value& e) {
        if (falhou) return;
        // Never null here, because the first pass already checked every item.
        const Value* d = Membro(e, u"Data");
        Medida m;
        // A non-text date leaves dataTexto empty while data still takes the number.
        m.dataTexto = core::json::Texto(*d).value_or(QString());
        m.data = core::json::Numero(*d);
        const Value* bandas = Membro(e, u"Bandas");
        if (!bandas) {
            m.semBandas = true;
            n.medidas.push_back(std::move(m));
            // Failing here stops later items and makes Le fall back to leSemData, keeping the
            // measurements stored so far.
            falhou = true;
            return;
        }
        ParaCadaItem(*bandas, [&](const Value& b) {
            Banda bl;
            leBanda(b, sep, bl);
            m.bandas.push_back(std::move(bl));
        });
        n.medidas.push_back(std::move(m));
    });
    return !falhou;
}

// Each member of the object is a band list. A band that fails stops only its own list, and the
// bands read before it are kept. A non-object marks semData with no lists.
inline void leSemData(const Value& tec, QChar sep, Norma& n) {
    n.semData = true;
    if (!tec.IsObject()) return;
    for (const auto& membro : tec.GetObject()) {
        std::vector<Banda> lista;
        bool parou = false;
        ParaCadaItem(membro.value, [&](const Value& b) {
            if (parou) return;
            Banda bl;
            if (!leBanda(b, sep, bl)) {
                parou = true;
                return;
            }
            lista.push_back(std::move(bl));
        });
        n.listas.push_back(std::move(lista));
    }
}

// lido is true only when the decoded text parses. Channels and norms without a text name are
// skipped, while a channel without "Medidas" is kept with no norms.
inline Arquivo Le(const QByteArray& bytes, QChar sep) {
    Arquivo arq;
    core::json::Document doc;
    if (!core::json::Parse(core::DecodificaTexto(bytes), doc)) return arq;
    arq.lido = true;
    const Value* canais = Membro(doc, u"Canais");
    if (!canais) return arq;
    ParaCadaItem(*canais, [&](const Value& c) {
        const Value* nome = Membro(c, u"Nome_do_Canal");
        if (!nome) return;
        auto nomeTxt = core::json::Texto(*nome);
        if (!nomeTxt) return;
        Canal canal;
        canal.nome = *nomeTxt;
        if (const Value* medidas = Membro(c, u"Medidas")) {
            ParaCadaItem(*medidas, [&](const Value& tec) {
                const Value* nn = Membro(tec, u"Norma_da_Medida");
                if (!nn) return;
                auto nnTxt = core::json::Texto(*nn);
                if (!nnTxt) return;
                Norma norma;
                norma.nome = *nnTxt;
                if (!leDatada(tec, sep, norma)) leSemData(tec, sep, norma);
                canal.normas.push_back(std::move(norma));
            });
        }
        arq.canais.push_back(std::move(canal));
    });
    return arq;
}

// The model and lists, folded one band at a time.
struct Modelo {
    explicit Modelo(const QLocale& l) : locale(l) {}
    QLocale locale;
    QList<core::TMaquina> Maquinas;
    QStringList ListaDetalhe, ListaDefeitos, MaquinasAtrasadas, ListaAtraso, DefeitosAlerta,
        ContagemAlerta, DefeitosCritico, ContagemCritico;

    // Both sides are upper-cased and then lower-cased with the locale, so the match ignores case;
    // the first match wins and -1 means absent.
    int acha(const QStringList& l, const QString& s) const {
        const QString k = locale.toLower(locale.toUpper(s));
        for (int i = 0; i < l.size(); ++i)
            if (locale.toLower(locale.toUpper(l[i])) == k) return i;
        return -1;
    }
};

// Exact, case-sensitive match on Nome, unlike Modelo::acha.
template <typename L> int indice(const L& lista, const QString& nome) {
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].Nome == nome) return i;
    return -1;
}

struct Carregador {
    Carregador(Modelo& m, double a) : mo(m), agora(a) {}
    Modelo& mo;
    double agora;
    QString MaquinaAtual;
    std::uint16_t PeriodoColetaAtual = 0;

    // Counts are kept as text in a parallel list, so "3" becomes "4".
    void contabiliza(const QString& nome, QStringList& nomes, QStringList& contagens) {
        const int k = mo.acha(nomes, nome);
        if (k < 0) {
            nomes.append(nome);
            contagens.append(QStringLiteral("1"));
        } else {
            contagens[k] = QString::number(contagens[k].toLongLong() + 1);
        }
    }
    void registraDefeito(int posicao, EstadoAlarme estado, const QString& banda, int m, int p) {
        const QString nome = posicao == 0   ? QStringLiteral("RMS")
                             : posicao == 1 ? QStringLiteral("PICO")
                                            : banda;
        const QString rotulo = posicao == 0   ? QStringLiteral("RMS")
                               : posicao == 1 ? QStringLiteral("Pico Max")
                                              : banda;
        if (estado == core::Alerta)
            contabiliza(nome, mo.DefeitosAlerta, mo.ContagemAlerta);
        else
            contabiliza(nome, mo.DefeitosCritico, mo.ContagemCritico);
        QString e =
            rotulo + u'\\' +
            (estado == core::Critico ? QStringLiteral("Crítico") : QStringLiteral("Alerta"));
        for (const QString& parte : {mo.Maquinas[m].Nome, mo.Maquinas[m].Ponto[p].Nome,
                                     QString(QChar(u'0' + int(estado)))}) {
            // A separator is added only when the text does not already end in a backslash.
            if (!e.endsWith(u'\\')) e += u'\\';
            e += parte;
        }
        if (mo.acha(mo.ListaDefeitos, e) < 0) mo.ListaDefeitos.append(e);
    }
    // A period of 0 turns the check off. With agora 45100 and maisRecente 45000, d is 100, which
    // is overdue for a period of 30. A non-finite difference gives 0, and larger values wrap into
    // 16 bits. Each machine is listed once.
    void verificaAtraso(double maisRecente) {
        if (PeriodoColetaAtual == 0) return;
        const double dias = std::trunc(std::fabs(agora - maisRecente));
        const std::uint16_t d = std::isfinite(dias) ? std::uint16_t(std::fmod(dias, 65536.0)) : 0;
        if (d <= PeriodoColetaAtual) return;
        // The machine exists because carrega added it before any band was folded.
        const QString& nome = mo.Maquinas[indice(mo.Maquinas, MaquinaAtual)].Nome;
        if (mo.acha(mo.MaquinasAtrasadas, nome) >= 0) return;
        mo.MaquinasAtrasadas.append(nome);
        mo.ListaAtraso.append(core::EntradaAtraso(d, nome));
    }
    // The band's state raises the norm, point and machine states through Pior. The detail line is
    // machine\point\norm\band\digit. Only states ordered at or above Alerta become defects.
    void atual(int m, int p, int n, const Banda& b, int i) {
        auto& maq = mo.Maquinas[m];
        auto& nor = maq.Ponto[p].Norma[n];
        nor.Estado = core::Pior(nor.Estado, b.estado);
        maq.Ponto[p].Estado = core::Pior(maq.Ponto[p].Estado, b.estado);
        maq.Estado = core::Pior(maq.Estado, b.estado);
        QString s;
        for (const QString* parte : {&maq.Nome, &maq.Ponto[p].Nome, &nor.Nome}) {
            s += *parte;
            if (!s.endsWith(u'\\')) s += u'\\';
        }
        mo.ListaDetalhe.append(s + b.nome + u'\\' + QChar(u'0' + int(b.estado)));
        if (b.estado >= core::Alerta) registraDefeito(i, b.estado, b.nome, m, p);
    }

    // The machine entry is created even when the file did not parse.
    void carrega(const Arquivo& arq) {
        int m = indice(mo.Maquinas, MaquinaAtual);
        if (m < 0) {
            mo.Maquinas.append(core::TMaquina{});
            m = int(mo.Maquinas.size()) - 1;
            mo.Maquinas[m].Nome = MaquinaAtual;
        }
        if (!arq.lido) return;
        for (const Canal& canal : arq.canais) {
            int p = indice(mo.Maquinas[m].Ponto, canal.nome);
            if (p < 0) {
                mo.Maquinas[m].Ponto.append(core::TPonto{});
                p = int(mo.Maquinas[m].Ponto.size()) - 1;
                mo.Maquinas[m].Ponto[p].Nome = canal.nome;
            }
            for (const Norma& nl : canal.normas) {
                auto& normas = mo.Maquinas[m].Ponto[p].Norma;
                int n = indice(normas, nl.nome);
                if (n < 0) {
                    normas.append(core::TNorma{});
                    n = int(normas.size()) - 1;
                }
                // The state is reset each time a norm is met, so a norm read again starts from no
                // alarm.
                normas[n].Estado = core::SemAlarme;
                normas[n].Nome = nl.nome;
                for (qsizetype f = 0; f < qsizetype(nl.medidas.size()); ++f) {
                    const Medida& ml = nl.medidas[size_t(f)];
                    auto& medidas = mo.Maquinas[m].Ponto[p].Norma[n].Data_Medida;
                    // Resizing to f+1 at each step also trims measurements left over from an
                    // earlier fold.
                    medidas.resize(f + 1);
                    medidas[f].Data = ml.dataTexto;
                    // The measurement without bands keeps its date and ends the norm.
                    if (ml.semBandas) break;
                    for (qsizetype i = 0; i < qsizetype(ml.bandas.size()); ++i) {
                        const Banda& bl = ml.bandas[size_t(i)];
                        auto& medida = mo.Maquinas[m].Ponto[p].Norma[n].Data_Medida[f];
                        // The slot is made before the skip, so a failed band leaves an empty entry
                        // at its index.
                        medida.Banda.resize(i + 1);
                        if (!bl.ok) continue;
                        medida.Banda[i].Nome = bl.nome;
                        medida.Banda[i].Estado = bl.estado;
                        medida.Estado = core::Pior(medida.Estado, bl.estado);
                        // Only measurements dated exactly maisRecente feed atual. Several
                        // measurements sharing that date all feed it.
                        if (ml.data == nl.maisRecente) {
                            atual(m, p, n, bl, int(i));
                            verificaAtraso(nl.maisRecente);
                        }
                    }
                }
                if (!nl.semData) continue;
                for (const auto& lista : nl.listas) {
                    for (qsizetype i = 0; i < qsizetype(lista.size()); ++i) {
                        auto& medidas = mo.Maquinas[m].Ponto[p].Norma[n].Data_Medida;
                        // Every undated list writes into measurement 0 from index 0 onward, so a
                        // later list overwrites an earlier one and dated entries are trimmed.
                        // Every band still passes through atual.
                        medidas.resize(1);
                        medidas[0].Banda.resize(i + 1);
                        medidas[0].Banda[i].Nome = lista[size_t(i)].nome;
                        medidas[0].Banda[i].Estado = lista[size_t(i)].estado;
                        atual(m, p, n, lista[size_t(i)], int(i));
                    }
                }
            }
        }
    }
};

} // namespace qb::test::ref
