// The caption tables. They are C++ rather than a data file: a level must never come up with
// blank quest rows because a file went missing, and the texts are checked at build time.
#include "game/profile/language_tables.h"

#include <array>

namespace game::lang {

namespace {

using Row = std::array<std::string_view, kCount>;  // by Language index; Russian stays empty

// The row's place is its quest row number, and update_caption names rows 2 and 4 of this table,
// and rows of two others, by number, so moving a row means changing the numbers there. A row with
// too few texts still compiles and leaves the last languages blank.
constexpr std::array<Row, 5> kHouse = {{
    {"刮花地毯:  ", "",
     "TAPETES RISCO:  ", "ALFOMBRAS SCRATCH:  ", "KARALAMA HALI:  ", "DYWANY SCRATCH:  ",
     "TAPPETI E VINCI:  ", "KRATZEN TEPPICHE:  ", "AWAL KARPET:  ", "TAPIS A GRATTER:  "},
    {"抓到老鼠:  ", "",
     "RATOS TRAVADO:  ", "CAPTURADO RATONES:  ", "FARELER YAKALANDI:  ", "MYSZY ZLAPANY:  ",
     "TOPI CATTURATI:  ", "MAUSE GEFANGEN:  ", "TIKUS TERTANGKAP:  ", "SAURIS ATTRAPE:  "},
    {"毁坏花瓶:  ", "",
     "BASES DESTRUIDAS:  ", "BASES DESTRUIDAS:  ", "BAZLAR IMHA:  ", "PODSTAWY ZNISZCZONE:  ",
     "BASI DISTRUTTE:  ", "BASEN ZERSTORT:  ", "BASA HANCUR:  ", "BASES DETRUITES:  "},
    {"糟蹋食物:  ", "",
     "ALIMENTOS CONFUSAO:  ", "ALIMENTOS LIO:  ", "KARISIKLIK GIDA:  ", "BALAGAN ZYWNOSCI:  ",
     "CIBO MENSA:  ", "CHAOS ESSEN:  ", "BERANTAKAN MAKANAN:  ", "NOURRITURE DU MESS:  "},
    {"刮花座椅:  ", "",
     "POLTRONAS SCRATCH:  ", "SILLONES SCRATCH:  ", "KARALAMA KOLTUK:  ", "FOTEL NA ZARYSOWANIA:  ",
     "POLTRONA ZERO:  ", "KRATZEN SESSEL:  ", "AWAL KURSI:  ", "FAUTEUIL A GRATTER:  "},
}};

// The default set's food text differs from the house table's, and update_caption switches row 3 to
// the house wording once it counts. The captions end in a colon and two spaces, so a value can be
// put straight after them; a new text should end the same way.
constexpr std::array<Row, 6> kGarden = {{
    {"从幻灯片上推球:  ", "", "EMPUJAR LAS BOLAS DE DESLIZA:  ", "EMPUJAR LAS BOLAS DE SLIDES:  ",
     "SLAYTLAR TOPLARI ITMEK:  ", "WCISNAC KULKI ZE ZJEZDZALNIAMI:  ",
     "SPINGERE LE PALLE DA DIAPOSITIVE:  ", "PUSHKUGELN VON DIAS:  ",
     "MENDORONG BOLA DARI SLIDE:  ", "POUSSER DES BALLES DE DIAPOSITIVES:  "},
    {"流行气球:  ", "", "ESTALLAR LOS GLOBOS:  ", "BALOES POP:  ", "POP BALONLAR:  ",
     "BALONY POP:  ", "PALLONCINI POP:  ", "KNALBALLONE:  ", "BALON POP:  ", "BALLONS POP:  "},
    {"乘坐旋转木马:  ", "", "MONTAR EN ËL CARRUSEL:  ", "PASSEIO NO CARROSSEL:  ",
     "ATLIKARINCA BINMEK:  ", "JEZDZIC NA KARUZELI:  ", "CAVALCARE SUL CAROSELLO:  ",
     "FAHRT AUF KARUSSELL:  ", "NAIK KORSEL:  ", "MONTER SUR LE CARROUSEL:  "},
    {"混乱的食物:  ", "",
     "ALIMENTOS CONFUSAO:  ", "ALIMENTOS LIO:  ", "KARISIKLIK GIDA:  ", "BALAGAN ZYWNOSCI:  ",
     "CIBO MENSA:  ", "CHAOS ESSEN:  ", "BERANTAKAN MAKANAN:  ", "NOURRITURE DU MESS:  "},
    {"跳上蹦床:  ", "", "SALTAR EN EL TRAMPOLIN:  ", "SALTAR NO TRAMPOLIM:  ", "TRAMPLEN ATLAMA:  ",
     "SKAKAC NA TRAMPOLINIE:  ", "SALTARE SUL TRAMPOLINO:  ", "SPRINGEN AUF TRAMPOLIN:  ",
     "MELOMPAT DI TRAMPOLIN:  ", "SAUTER SUR LE TRAMPOLINE:  "},
    {"推球入池:  ", "",
     "EMPUJAR LAS BOLAS A LA PISCINA:  ", "EMPURRAR BOLAS PARA A PISCINA:  ", "HAVUZ TOPU ITMEK:  ",
     "POPCHNAC PILKE DO BASENU:  ", "SPINGERE LA SFERA DI METTERE IN COMUNE:  ",
     "PUSH BALL POOL:  ", "MENDORONG BOLA KE POOL:  ", "POUSSER LA BALLE A LA PISCINE:  "},
}};

// Row 1 repeats the house's mouse row in the other languages; only its default text differs, and
// update_caption replaces that with the house's.
constexpr std::array<Row, 6> kMarket = {{
    {"获得金钱:  ", "",
     "OBTENER DINERO:  ", "OBTER DINHEIRO:  ", "PARA ALMAK:  ", "DOSTAC PIENIADZE:  ",
     "OTTENERE I SOLDI:  ", "BEKOMMEN GELD:  ", "MENDAPAT UANG:  ", "OBTENIR DE LARGENT:  "},
    {"抓老鼠:  ", "",
     "RATOS TRAVADO:  ", "CAPTURADO RATONES:  ", "FARELER YAKALANDI:  ", "MYSZY ZLAPANY:  ",
     "TOPI CATTURATI:  ", "MAUSE GEFANGEN:  ", "TIKUS TERTANGKAP:  ", "SAURIS ATTRAPE:  "},
    {"敲广告牌:  ", "", "GOLPEE LA CARTELERA:  ", "BATER BILLBOARD:  ", "BILLBOARD VURMAK:  ",
     "PUK BILLBOARD:  ", "BATTERE CARTELLONE:  ", "KLOPFEN PLAKATWAND:  ", "MENGETUK BILLBOARD:  ",
     "FRAPPER PANNEAU:  "},
    {"敲垃圾桶:  ", "", "GOLPEE EL BOTE DE BASURA:  ", "BATE LATA DE LIXO:  ",
     "COP TENEKESI CALMAK:  ", "PUK KOSZA:  ", "BATTERE CESTINO:  ", "KLOPFEN MULLEIMER:  ",
     "MENGETUK SAMPAH:  ", "FRAPPER POUBELLE:  "},
    {"敲杆:  ", "", "GOLPEE CAMPO:  ", "CAMPO DE BATER:  ", "ALAN VURMAK:  ", "DOMINA POLE:  ",
     "BATTERE CAMPO:  ", "KLOPFEN FELD:  ", "MENGETUK BIDANG:  ", "FRAPPER CHAMP:  "},
    {"秘密食物:  ", "",
     "ALIMENTOS SECRETA:  ", "ALIMENTOS SEGRADO:  ", "GIZLI GIDA:  ", "SEKRET ZYWNOSCI:  ",
     "CIBO SEGRETO:  ", "GEHEIMNIS ESSEN:  ", "MAKANAN RAHASIA:  ", "NOURRITURE SECRETE:  "},
}};

// No row here has a second wording in update_caption, so a text changed in this table changes both
// at the start and during counting. Row 4 matches the house's armchair row except in the default
// set, where it already has the text that the house switches to.
constexpr std::array<Row, 6> kOffices = {{
    {"开水:  ", "", "AGUAS ABERTAS:  ", "AGUA ABIERTA:  ", "ACIK SU:  ", "OTWARTA WODA:  ",
     "ACQUA APERTA:  ", "OFFENES WASSER:  ", "PERAIRAN TERBUKA:  ", "EAU LIBRE:  "},
    {"杀蜘蛛:  ", "",
     "ARANHA MATADA:  ", "ARANA ASESINADA:  ", "OLUMSEN OLDUREN:  ", "PAJAK ZABIJANY:  ",
     "RAGNO UCCISO:  ", "SPINNE GETOTET:  ", "LABA-LABA TERBUNUH:  ", "ARAIGNEE TUEE:  "},
    {"销毁监视器:  ", "", "DESTRUIR O MONITORES:  ", "DESTRUIR EL MONITORES:  ",
     "TAHLIYE MONITORLERI:  ", "ZNISZCZYC MONITORY:  ", "DISTRUGGERE IL MONITORS:  ",
     "MONITORE ZERSTOREN:  ", "HANCURKAN MONITOR:  ", "DETRUIRE LES MONITEURS:  "},
    {"销毁打印机:  ", "", "DESTRUIR IMPRESSORAS:  ", "DESTRUIR IMPRESORAS:  ",
     "YAZICILARI YOK ET:  ", "ZNISZCZYC DRUKARKI:  ", "DISTRUGGERE LE STAMPANTI:  ",
     "DRUCKER ZERSTOREN:  ", "MENGHANCURKAN PRINTER:  ", "DETRUIRE LES IMPRIMANTES:  "},
    {"划痕扶手椅:  ", "",
     "POLTRONAS SCRATCH:  ", "SILLONES SCRATCH:  ", "KARALAMA KOLTUK:  ", "FOTEL NA ZARYSOWANIA:  ",
     "POLTRONA ZERO:  ", "KRATZEN SESSEL:  ", "AWAL KURSI:  ", "FAUTEUIL A GRATTER:  "},
    {"烧毁仓库:  ", "", "QUEIMAR O ARMAZEM:  ", "QUEMAR EL ALMACEN:  ", "DEPOYU YAKMAK:  ",
     "SPALIC MAGAZYN:  ", "BRUCIARE IL MAGAZZINO:  ", "DAS LAGER BRENNEN:  ", "MEMBAKAR GUDANG:  ",
     "BRULER L ENTREPOT:  "},
}};

// Unlike the caption rows, this one has a Russian text, so that language gets a reward word even
// though its quest captions are empty. Each word ends in a colon and one space, not two.
constexpr std::array<std::string_view, kCount> kRewardWord = {
    "奖励: ",    "награда: ",    "RECOMPENSA: ", "RECOMPENSA: ",  "ODUL: ",
    "NAGRODA: ", "RICOMPENSA: ", "BELOHNUNG: ",  "PENGHARGAAN: ", "RÉCOMPENSE: ",
};

// N comes from the table passed in, so each table is checked against its own length: row 5 gives
// an empty view for the house's five rows and a text for the garden's six. The views point at
// string literals and stay valid for the whole run.
template <std::size_t N>
std::string_view pick(const std::array<Row, N>& table, int row, int lang) {
    if (row < 0 || std::size_t(row) >= N || !valid(lang)) return {};
    return table[std::size_t(row)][std::size_t(lang)];
}

}  // namespace

// The counts come from the tables, so an added row shows up here by itself once the table's
// declared size has grown. Christmas answers 0 because it has no table. The return after the
// switch covers a value outside the enum.
int rows_of(levels::QuestSet set) {
    switch (set) {
        case levels::QuestSet::House:
            return int(kHouse.size());
        case levels::QuestSet::Garden:
            return int(kGarden.size());
        case levels::QuestSet::Supermarket:
            return int(kMarket.size());
        case levels::QuestSet::Offices:
            return int(kOffices.size());
        case levels::QuestSet::Christmas:
            return 0;
    }
    return 0;
}

// An empty view has several causes the caller cannot tell apart: the Christmas set, a row outside
// the table, an invalid language, or Russian, whose column is blank.
std::string_view start_caption(levels::QuestSet set, int row, int lang) {
    switch (set) {
        case levels::QuestSet::House:
            return pick(kHouse, row, lang);
        case levels::QuestSet::Garden:
            return pick(kGarden, row, lang);
        case levels::QuestSet::Supermarket:
            return pick(kMarket, row, lang);
        case levels::QuestSet::Offices:
            return pick(kOffices, row, lang);
        case levels::QuestSet::Christmas:
            return {};
    }
    return {};
}

// Only four texts are replaced; other rows and the other languages fall through to start_caption
// with its range checks. House row 2 in Turkish gives BAZLAR IMHA both times, while in the default
// set it changes.
std::string_view update_caption(levels::QuestSet set, int row, int lang) {
    // The default set words a few rows differently once they start counting.
    if (lang == kDefault) {
        using enum levels::QuestSet;
        if (set == House && row == 2) return "花瓶被毁:  ";
        if (set == House && row == 4) return "划痕扶手椅:  ";
        if (set == Garden && row == 3) return "糟蹋食物:  ";
        if (set == Supermarket && row == 1) return "抓到老鼠:  ";
    }
    return start_caption(set, row, lang);
}

// An invalid index gives an empty view instead of reading outside the array.
std::string_view reward_word(int lang) {
    return valid(lang) ? kRewardWord[std::size_t(lang)] : std::string_view{};
}

}  // namespace game::lang
