#!/usr/bin/env python3
"""Makes the manual pages of tarvex, tarvex-cli and esocial-sim, and the bash completion of
tarvex-cli, from the programs' own help, so they never drift from it.

    gera-manuais.py --bin PASTA_DOS_PROGRAMAS --saida PASTA --versao X.Y.Z.W --data AAAA-MM-DD

Writes SAIDA/man1/PROGRAMA.1.gz (roff, ASCII only, gzip without a time stamp) and
SAIDA/bash-completion/tarvex-cli. The help of every program has the same shape (the formatter of
tarvex-cli, the labels of esocial-sim, the text of tarvex): a description, a "Uso:" line, sections
headed "Nome:" whose items are "  TERMO  descrição" with continuation lines indented further,
"Exemplo(s):" sections of indented commands, and free paragraphs. tarvex-cli --ajuda-completa
separates the help of each command by a line of dashes. A help this script cannot read is an error:
the build stops instead of installing an empty page.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys

MESES = ["janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
         "novembro", "dezembro"]

# What the help cannot say about itself: the one-line name, where files live, the environment.
ARQUIVOS = [
    ("~/.config/tarvex/Tarvex.ini",
     "Configurações por empresa (certificado, UF, transmissor, versão do leiaute, SSL) e o código da instalação, "
     "quando o programa está instalado (em /usr/bin). Um programa que roda da sua própria pasta, como a pasta build/bin "
     "de quem o compila, usa o Tarvex.ini ao lado dele. TARVEX_PASTA_INI escolhe outra pasta."),
    ("~/.config/tarvex/eSocialServicos.ini",
     "Endereços dos serviços do eSocial, quando existe; substitui os endereços de produção e de produção "
     "restrita (esocial-sim --gravar-servicos escreve este arquivo)."),
    ("~/.local/share/tarvex/Schemas/",
     "Esquemas oficiais do usuário, importados com tarvex-cli esquemas importar; têm precedência."),
    ("/usr/share/tarvex/Schemas/",
     "Esquemas oficiais de todos os usuários, importados pelo administrador (root) com tarvex-cli esquemas importar; "
     "removidos com o pacote."),
    ("~/.cache/tarvex/",
     "Cópias de exibição do último XML enviado e recebido (xmlcons.xml e xmlret.xml), apagadas ao fechar a janela."),
    ("PASTA_EMPRESA/DocseSocial/",
     "XML gerados, enviados e recebidos; arquivados por protocolo em DocseSocial/Logsxml/."),
]

AMBIENTE_COMUM = [
    ("TARVEX_RAIZ", "Pasta onde ficam as pastas \\QUIRA\\... da folha (padrão: /)."),
    ("TARVEX_UNIDADE_X", "Pasta da unidade X: dos caminhos X:\\... da folha."),
    ("TARVEX_PASTA_INI", "Pasta do Tarvex.ini e do eSocialServicos.ini."),
    ("TARVEX_PASTA_ESQUEMAS", "Pasta dos esquemas do eSocial, no lugar das pastas de sempre."),
    ("XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_DATA_DIRS, XDG_CACHE_HOME",
     "Pastas de configuração, de dados e de cache (padrão: ~/.config, ~/.local/share, "
     "/usr/local/share:/usr/share e ~/.cache)."),
]

PROGRAMAS = {
    "tarvex": {
        "nome": "cliente eSocial para escritórios de folha de pagamento (a janela)",
        "ajuda": ["--help"],
        "arquivos": True,
        "ambiente": [],  # its help has its own section
        "veja": ["tarvex-cli", "esocial-sim"],
    },
    "tarvex-cli": {
        "nome": "todas as operações do Tarvex na linha de comando",
        "ajuda": ["--ajuda-completa"],
        "arquivos": True,
        "ambiente": AMBIENTE_COMUM + [
            ("TARVEX_SENHA", "Senha do certificado A1 ou PIN do token (vazia para um certificado sem senha); sem ela e "
                             "sem terminal o comando para e diz por quê."),
            ("TARVEX_SENHA_WEB", "Senha do banco web (configurar-web)."),
        ],
        "veja": ["tarvex", "esocial-sim"],
    },
    "esocial-sim": {
        "nome": "simulador local dos serviços do eSocial",
        "ajuda": ["--help"],
        "arquivos": False,
        "ambiente": [],
        "veja": ["tarvex", "tarvex-cli"],
    },
}

SEPARADOR = re.compile(r"^-{20,}$")
TITULO = re.compile(r"^([A-ZÀ-Ý][^:]{0,40}):$")
ITEM = re.compile(r"^  (\S(?:.*?\S)?)(?: {2,}(\S.*))?$")


class Bloco:
    """The help of one command."""

    def __init__(self):
        self.descricao = []  # paragraphs before "Uso:"
        self.uso = ""
        self.secoes = []  # (title, [(term, description)]) or (title, [command lines]) for examples
        self.notas = []  # paragraphs after the sections


def paragrafos(linhas):
    """Joins wrapped lines into paragraphs: a blank line ends one, and so does a line that ends a
    sentence when the next begins with a capital (the help puts each remark on a line of its own)."""
    saida, atual = [], []
    for l in linhas + [""]:
        l = l.strip()
        if atual and (not l or (atual[-1].endswith(".") and l[0].isupper())):
            saida.append(" ".join(atual))
            atual = []
        if l:
            atual.append(l)
    return saida


def le_bloco(texto):
    b = Bloco()
    antes, depois = [], []
    secao = None
    for linha in texto.split("\n"):
        linha = linha.rstrip()
        if linha.startswith("Uso:"):
            b.uso = linha[4:].strip()
            continue
        m = TITULO.match(linha)
        if m and b.uso:
            secao = (m.group(1), [])
            b.secoes.append(secao)
            continue
        if not b.uso:
            antes.append(linha)
            continue
        if secao is None or not linha.startswith("  "):
            if linha.strip():
                secao = None
                depois.append(linha)
            else:
                depois.append("")
            continue
        exemplos = secao[0].startswith("Exemplo")
        if exemplos:
            if linha.startswith("   ") and secao[1]:
                secao[1][-1] += "\n" + linha[2:]
            else:
                secao[1].append(linha[2:])
            continue
        if linha.startswith("   ") and secao[1]:
            termo, desc = secao[1][-1]
            secao[1][-1] = (termo, (desc + " " + linha.strip()).strip())
            continue
        m = ITEM.match(linha)
        if not m:
            raise ValueError("linha de ajuda inesperada: " + linha)
        secao[1].append((m.group(1), m.group(2) or ""))
    b.descricao = paragrafos(antes)
    b.notas = paragrafos(depois)
    if not b.uso:
        raise ValueError("ajuda sem a linha 'Uso:'")
    return b


def ajuda(pasta, programa, args):
    r = subprocess.run([os.path.join(pasta, programa)] + args, capture_output=True, text=True,
                       env=dict(os.environ, LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen"))
    if r.returncode != 0:
        raise RuntimeError(f"{programa} {' '.join(args)} terminou com {r.returncode}: {r.stderr}")
    return r.stdout


# --- roff -------------------------------------------------------------------------------------------

def esc(texto, codigo=False):
    """Text for roff: backslashes escaped, non-ASCII as \\[uXXXX], a leading dot or quote protected;
    in code (options, commands) hyphens are minus signs."""
    s = texto.replace("\\", "\\e")
    if codigo:
        s = s.replace("-", "\\-")
    s = "".join(c if ord(c) < 128 else "\\[u%04X]" % ord(c) for c in s)
    if s.startswith(".") or s.startswith("'"):
        s = "\\&" + s
    return s


def palavra_codigo(p):
    return p.startswith("-") or p.startswith("tarvex") or p.startswith("esocial-sim")


def esc_prosa(texto):
    """Prose: option names and commands inside it keep their minus signs."""
    return " ".join(esc(p, palavra_codigo(p)) for p in texto.split(" "))


def lista(itens, pular_ajuda):
    linhas = []
    for termo, desc in itens:
        if pular_ajuda and termo in ("-h, --help", "-h,--help"):
            continue
        linhas += [".TP", ".B " + esc(termo, True), esc_prosa(desc) if desc else ""]
    return linhas


def exemplos(cmds):
    linhas = [".RS", ".EX"]
    for c in cmds:
        linhas += [esc(l, True) for l in c.split("\n")]
    return linhas + [".EE", ".RE"]


def secoes_do_bloco(b, sub):
    """The sections of a block: .SH in the main page, bold headings inside a command's .SS."""
    linhas = []
    for titulo, itens in b.secoes:
        corpo = exemplos(itens) if titulo.startswith("Exemplo") else lista(itens, sub)
        if not corpo:
            continue
        if sub:
            linhas += [".PP", ".I " + esc(titulo)]
            linhas += corpo if titulo.startswith("Exemplo") else [".RS"] + corpo + [".RE"]
        else:
            linhas += [".SH " + esc(titulo.upper() if not titulo.startswith("Exemplo") else "EXEMPLOS")] + corpo
    return linhas


def nome_comando(uso):
    partes = []
    for p in uso.split():
        if p.startswith("[") or p.startswith("-") or p.upper() == p:
            break
        partes.append(p)
    return " ".join(partes)


def manual(programa, blocos, versao, data):
    info = PROGRAMAS[programa]
    ano, mes, _ = data.split("-")
    principal = blocos[0]
    l = [
        '.\\" Generated from the program\'s help by packaging/gera-manuais.py.',
        '.TH %s 1 "%s" "Tarvex %s" "%s"' % (esc(programa.upper(), True), esc(MESES[int(mes) - 1] + " de " + ano),
                                          versao, esc("Comandos do usuário")),
        ".SH " + esc("NOME"),
        esc(programa, True) + " \\- " + esc(info["nome"]),
        ".SH " + esc("SINOPSE"),
        ".B " + esc(programa, True),
        esc(principal.uso.split(" ", 1)[1] if " " in principal.uso else ""),
        ".SH " + esc("DESCRIÇÃO"),
    ]
    for i, p in enumerate(principal.descricao + principal.notas):
        if i:
            l.append(".PP")
        l.append(esc_prosa(p))
    l += secoes_do_bloco(principal, False)
    if len(blocos) > 1:
        l.append(".SH " + esc("COMANDOS EM DETALHE"))
        for b in blocos[1:]:
            cmd = nome_comando(b.uso)
            l += ['.SS "%s"' % esc(cmd, True)]
            for i, p in enumerate(b.descricao):
                if i:
                    l.append(".PP")
                l.append(esc_prosa(p))
            l += [".PP", ".B " + esc(cmd, True), esc(b.uso[len(cmd):].strip())]
            l += secoes_do_bloco(b, True)
            for p in b.notas:
                l += [".PP", esc_prosa(p)]
    if info["ambiente"]:
        l.append(".SH " + esc("AMBIENTE"))
        for termo, desc in info["ambiente"]:
            l += [".TP", ".B " + esc(termo, True), esc_prosa(desc)]
    if info["arquivos"]:
        l.append(".SH " + esc("ARQUIVOS"))
        for termo, desc in ARQUIVOS:
            l += [".TP", ".I " + esc(termo, True), esc_prosa(desc)]
    l.append(".SH " + esc("VEJA TAMBÉM"))
    l.append(", ".join(".BR %s (1)" % esc(v, True) for v in info["veja"]).replace(", .BR", ",\n.BR"))
    l += [".PP", esc("O guia do operador: /usr/share/doc/tarvex/guia-do-operador.pdf.")]
    return "\n".join(x for x in l if x is not None) + "\n"


# --- bash completion ------------------------------------------------------------------------------

def completar(blocos):
    """A completion script with the command tree and the options of every command."""
    comandos, opcoes, valores = {}, {}, {}
    for b in blocos:
        # Keys are full command names ("tarvex-cli dbf listar"): bash has no empty key.
        chave = nome_comando(b.uso)
        for titulo, itens in b.secoes:
            if titulo == "Comandos":
                comandos[chave] = " ".join(t for t, _ in itens)
            elif titulo == "Opções":
                nomes = []
                for termo, _ in itens:
                    partes = termo.split(" ", 1)
                    for n in partes[0].replace(",", " ").split():
                        if n.startswith("-"):
                            nomes.append(n)
                    if len(partes) > 1:
                        tipo = partes[1].split()[0]
                        for n in partes[0].replace(",", " ").split():
                            valores[chave + " " + n] = tipo
                opcoes[chave] = " ".join(nomes)
            elif titulo == "Argumentos":
                tipos = {t: 1 for t, _ in itens}
                valores[chave + " @"] = "PASTA" if any(t in ("PASTA", "PASTA_EMPRESA", "ORIGEM", "DESTINO", "SAIDA")
                                                       for t in tipos) else "ARQUIVO"

    def assoc(nome, d):
        corpo = "\n".join('    [%s]=%s' % (quote(k), quote(v)) for k, v in sorted(d.items()))
        return "local -A %s=(\n%s\n)" % (nome, corpo)

    def quote(s):
        return "'" + s.replace("'", "'\\''") + "'"

    return """# bash completion for tarvex-cli. Generated from its help by packaging/gera-manuais.py; do not edit.
_tarvex_cli() {
    %s
    %s
    %s
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local caminho=tarvex-cli i w c
    # Walk the words before the cursor: subcommands deepen the path, an option's value is skipped.
    for ((i = 1; i < COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        if [[ -n ${valores["$caminho $w"]} && $w == -* ]]; then
            ((i++))
            continue
        fi
        for c in ${comandos["$caminho"]}; do
            if [[ $w == "$c" ]]; then
                caminho="$caminho $w"
                break
            fi
        done
    done
    local tipo=${valores["$caminho $prev"]}
    if [[ $prev == -* && -n $tipo ]]; then
        case $tipo in
            PASTA*|DESTINO) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")) ;;
            ARQUIVO*|ARQ*|PEM) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")) ;;
            *) COMPREPLY=() ;;
        esac
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${opcoes["$caminho"]}" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "${comandos["$caminho"]}" -- "$cur"))
    case ${valores["$caminho @"]} in
        PASTA) compopt -o filenames 2>/dev/null; COMPREPLY+=($(compgen -d -- "$cur")) ;;
        ARQUIVO) compopt -o filenames 2>/dev/null; COMPREPLY+=($(compgen -f -- "$cur")) ;;
    esac
}
complete -F _tarvex_cli tarvex-cli
""" % (assoc("comandos", comandos), assoc("opcoes", opcoes), assoc("valores", valores))


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("--bin", required=True)
    a.add_argument("--saida", required=True)
    a.add_argument("--versao", required=True)
    a.add_argument("--data", required=True, help="AAAA-MM-DD")
    o = a.parse_args()
    os.makedirs(os.path.join(o.saida, "man1"), exist_ok=True)
    os.makedirs(os.path.join(o.saida, "bash-completion"), exist_ok=True)
    for programa, info in PROGRAMAS.items():
        texto = ajuda(o.bin, programa, info["ajuda"])
        blocos = [le_bloco(t) for t in re.split(r"\n-{20,}\n", texto)]
        pagina = manual(programa, blocos, o.versao, o.data)
        # gzip without name and time stamp: the same help gives the same bytes.
        with open(os.path.join(o.saida, "man1", programa + ".1.gz"), "wb") as f:
            with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=f, mtime=0) as g:
                g.write(pagina.encode("ascii"))
        if programa == "tarvex-cli":
            with open(os.path.join(o.saida, "bash-completion", "tarvex-cli"), "w", encoding="utf-8") as f:
                f.write(completar(blocos))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (ValueError, RuntimeError, OSError) as e:
        print("gera-manuais: " + str(e), file=sys.stderr)
        sys.exit(1)
