#pragma once

// Helpers shared by the loading tests: folding JSON text into a model, building
// small plants in temporary folders, and comparing whole models.

#include "loading/ArquivoLido.h"
#include "loading/Carregador.h"
#include "model/Modelo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#include <unistd.h>
#endif

// Readable failure messages for texts and text lists.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qb::test {

// One to four random edits of t: a character replaced by or inserted from
// alfabeto, one to three removed, or the rest cut off.
inline std::string EditaAoAcaso(std::string t, std::mt19937& rng, std::string_view alfabeto) {
    const int edicoes = 1 + int(rng() % 4);
    for (int e = 0; e < edicoes && !t.empty(); ++e) {
        const size_t pos = rng() % t.size();
        const char c = alfabeto[rng() % alfabeto.size()];
        switch (rng() % 4) {
        case 0:
            t[pos] = c;
            break;
        case 1:
            t.insert(t.begin() + long(pos), c);
            break;
        case 2:
            t.erase(pos, 1 + rng() % 3);
            break;
        default:
            t.resize(pos);
            break;
        }
    }
    return t;
}

// One rebuild's worth of model and loader, fed with JSON text instead of files.
struct Leitura {
    explicit Leitura(double agora = 45000.0, const QLocale& locale = QLocale::c())
        : modelo(locale), carregador(modelo, agora) {}

    // Parses and folds one file's text for the given machine and period.
    const core::ArquivoLido& Le(const QByteArray& json,
                                const QString& maquina = QStringLiteral("M"),
                                std::uint16_t periodo = 0) {
        ultimo = core::LeMedida(json, u'.');
        carregador.MaquinaAtual = maquina;
        carregador.PeriodoColetaAtual = periodo;
        carregador.CarregaArquivo(ultimo);
        return ultimo;
    }

    const core::TNorma& Norma(int m = 0, int p = 0, int n = 0) const {
        return modelo.Maquinas.at(m).Ponto.at(p).Norma.at(n);
    }

    core::Modelo modelo;
    core::Carregador carregador;
    core::ArquivoLido ultimo;
};

// A band object with the four members given as JSON values.
inline QByteArray Banda(const char* nome, const char* valor, const char* a1 = "1",
                        const char* a2 = "2") {
    return QByteArray("{\"Nome_da_Banda\":\"") + nome + "\",\"Valor\":" + valor +
           ",\"Alarme_1\":" + a1 + ",\"Alarme_2\":" + a2 + "}";
}

// Bands at each state with limits 1 and 2.
inline QByteArray BandaNormal(const char* nome) {
    return Banda(nome, "0.5");
}
inline QByteArray BandaAlerta(const char* nome) {
    return Banda(nome, "1.5");
}
inline QByteArray BandaCritica(const char* nome) {
    return Banda(nome, "3");
}

// A file with one channel and one dated technique holding one measurement.
inline QByteArray ArquivoSimples(const char* canal, const char* norma, const char* data,
                                 const QByteArray& bandas) {
    return QByteArray("{\"Canais\":[{\"Nome_do_Canal\":\"") + canal +
           "\",\"Medidas\":[{\"Norma_da_Medida\":\"" + norma + "\",\"Data\":[{\"Data\":" + data +
           ",\"Bandas\":[" + bandas + "]}]}]}]}";
}

#ifdef Q_OS_UNIX
// A named pipe at path (no one ever writes into it: opening it to read waits
// forever unless told not to).
inline void CriaFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}
#endif

inline void Grava(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Every observable part of a model, for equality checks with a readable diff.
inline std::string Descreve(const core::Modelo& m) {
    QString s;
    for (const auto& maq : m.Maquinas) {
        s += QStringLiteral("M[%1] %2\n").arg(maq.Nome).arg(int(maq.Estado));
        for (const auto& p : maq.Ponto) {
            s += QStringLiteral(" P[%1] %2\n").arg(p.Nome).arg(int(p.Estado));
            for (const auto& n : p.Norma) {
                s += QStringLiteral("  N[%1] %2\n").arg(n.Nome).arg(int(n.Estado));
                for (const auto& d : n.Data_Medida) {
                    s += QStringLiteral("   D[%1|%2] %3:").arg(d.Nome, d.Data).arg(int(d.Estado));
                    for (const auto& b : d.Banda)
                        s += QStringLiteral(" %1=%2").arg(b.Nome).arg(int(b.Estado));
                    s += u'\n';
                }
            }
        }
    }
    s += QStringLiteral("ListaDetalhe=") + m.ListaDetalhe.Itens().join(u'|') + u'\n';
    const std::pair<const char*, const core::ListaTexto*> listas[] = {
        {"ListaDefeitos", &m.ListaDefeitos},
        {"MaquinasAtrasadas", &m.MaquinasAtrasadas}, {"ListaAtraso", &m.ListaAtraso},
        {"DefeitosAlerta", &m.DefeitosAlerta},       {"ContagemAlerta", &m.ContagemAlerta},
        {"DefeitosCritico", &m.DefeitosCritico},     {"ContagemCritico", &m.ContagemCritico}};
    for (const auto& [nome, l] : listas)
        s += QLatin1String(nome) + u'=' + l->Itens().join(u'|') + u'\n';
    for (const auto& a : m.Ilegiveis)
        s += QStringLiteral("Ilegivel=%1: %2\n").arg(a.Arquivo, a.Motivo);
    return s.toStdString();
}

// The dated readings the trends are drawn from, machine by machine, file by file.
inline std::string DescreveAmostras(const core::Modelo& m) {
    QString s;
    for (qsizetype i = 0; i < m.Maquinas.size(); ++i) {
        s += QStringLiteral("M[%1]\n").arg(m.Maquinas[i].Nome);
        for (const auto& a : m.Amostras.value(i)) {
            s += QStringLiteral(" A");
            a->ParaCada([&](double data, const core::AmostraBanda& x) {
                const auto& v = a->variantes[x.variante];
                const auto& c = a->chaves[v.chave];
                s += QStringLiteral(" %1/%2/%3@%4=%5,%6,%7")
                         .arg(c.canal, c.norma, c.banda)
                         .arg(data)
                         .arg(x.Valor)
                         .arg(v.Alarme_1)
                         .arg(v.Alarme_2);
            });
            s += u'\n';
        }
    }
    return s.toStdString();
}

#ifdef Q_OS_LINUX
// Root reads every file and folder whatever its mode; for the scope, file
// access is checked as an ordinary user's, for this thread and the threads it
// starts.
class AcessoComum {
public:
    AcessoComum() {
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            m_trocou = true;
        }
    }
    ~AcessoComum() {
        if (m_trocou) ::setfsuid(0);
    }
    AcessoComum(const AcessoComum&) = delete;
    AcessoComum& operator=(const AcessoComum&) = delete;

private:
    bool m_trocou = false;
};
#endif

} // namespace qb::test
