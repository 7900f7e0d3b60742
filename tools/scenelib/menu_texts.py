"""The menu's captions in its ten languages: one row per position of the label sets (position
k of labelyENG, labelyRU, ... is the same caption), the language buttons' own names, and the
Russian coin caption. Language order is the index under "language" (see LANGS)."""

LANGS = ["ENG", "RU", "BRA", "ESP", "TUR", "POL", "ITA", "GER", "IND", "FRA"]  # by index

# The ten language buttons, each named in its own language, by index.
LANGUAGE_NAMES = ["ENGLISH", "РУССКИЙ", "PORTUGUÊS", "ESPAÑOL", "TÜRKÇE", "POLSKI",
                  "ITALIANO", "DEUTSCH", "INDONESIA", "FRANÇAIS"]

COIN_POSITION = 9  # the coin label of every set but the Russian one
# The coin labels as the menu first writes them for a fresh profile; the Russian set holds a
# caption there, with the bare number beside it in labelyProRu 0.
COIN_TEXTS = ["金币: 0", "МОНЕТЫ:", "MOEDAS: 0", "MONEDAS: 0", "PARALAR: 0", "MONETY: 0",
              "MONETE: 0", "MUNZEN: 0", "KOIN: 0", "PIECES DE MONNAIE: 0"]

# Position -> what it labels, then its text in the ten languages (index order).
PHRASES = [
    ("play button", ["PLAY", "ИГРАТЬ", "JOGAR", "JUGAR", "OYNA", "GRAJ", "GIOCA", "SPIELEN",
                     "MAIN", "JOUER"]),
    ("options button", ["OPTIONS", "НАСТРОЙКИ", "OPÇÕES", "OPCIONES", "AYARLAR", "OPCJE",
                        "OPZIONI", "OPTIONEN", "PILIHAN", "OPTIONS"]),
    ("exit button", ["EXIT", "ВЫХОД", "SAIR", "SALIR", "ÇIKIŞ", "WYJŚCIE", "ESCI", "BEENDEN",
                     "KELUAR", "QUITTER"]),
    ("quality slider", ["QUALITY", "КАЧЕСТВО", "QUALIDADE", "CALIDAD", "KALİTE", "JAKOŚĆ",
                        "QUALITÀ", "QUALITÄT", "KUALITAS", "QUALITÉ"]),
    ("sound slider", ["SOUND", "ЗВУК", "SOM", "SONIDO", "SES", "DŹWIĘK", "SUONO", "TON",
                      "SUARA", "SON"]),
    ("music slider", ["MUSIC", "МУЗЫКА", "MÚSICA", "MÚSICA", "MÜZİK", "MUZYKA", "MUSICA",
                      "MUSIK", "MUSIK", "MUSIQUE"]),
    ("language window title", ["CHOOSE YOUR LANGUAGE", "ВЫБЕРИТЕ ЯЗЫК", "ESCOLHA O IDIOMA",
                               "ELIGE TU IDIOMA", "DİLİNİ SEÇ", "WYBIERZ JĘZYK",
                               "SCEGLI LA LINGUA", "WÄHLE DEINE SPRACHE", "PILIH BAHASA",
                               "CHOISIS TA LANGUE"]),
    ("level window title", ["CHOOSE A HOUSE", "ВЫБЕРИТЕ ДОМ", "ESCOLHA UMA CASA",
                            "ELIGE UNA CASA", "BİR EV SEÇ", "WYBIERZ DOM", "SCEGLI UNA CASA",
                            "WÄHLE EIN HAUS", "PILIH RUMAH", "CHOISIS UNE MAISON"]),
    ("loading bar", ["LOADING...", "ЗАГРУЗКА...", "CARREGANDO...", "CARGANDO...",
                     "YÜKLENİYOR...", "ŁADOWANIE...", "CARICAMENTO...", "LADEN...",
                     "MEMUAT...", "CHARGEMENT..."]),
    ("coins", COIN_TEXTS),
    ("wardrobe row title", ["DRESS UP", "ГАРДЕРОБ", "VESTIR", "VESTIR", "GİYDİR", "PRZEBIERZ",
                            "VESTI", "ANZIEHEN", "DANDAN", "HABILLER"]),
    ("level window back", ["BACK", "НАЗАД", "VOLTAR", "VOLVER", "GERİ", "WRÓĆ", "INDIETRO",
                           "ZURÜCK", "KEMBALI", "RETOUR"]),
    ("level page button", ["MORE HOUSES", "ЕЩЁ ДОМА", "MAIS CASAS", "MÁS CASAS", "DAHA FAZLA",
                           "WIĘCEJ DOMÓW", "ALTRE CASE", "MEHR HÄUSER", "RUMAH LAIN",
                           "PLUS DE MAISONS"]),
    ("multiplayer wait", ["WAITING FOR FRIENDS...", "ЖДЁМ ДРУЗЕЙ...", "ESPERANDO AMIGOS...",
                          "ESPERANDO AMIGOS...", "ARKADAŞLAR BEKLENİYOR...",
                          "CZEKAMY NA PRZYJACIÓŁ...", "ASPETTANDO AMICI...",
                          "WARTE AUF FREUNDE...", "MENUNGGU TEMAN...", "ON ATTEND LES AMIS..."]),
    ("multiplayer cancel", ["CANCEL", "ОТМЕНА", "CANCELAR", "CANCELAR", "İPTAL", "ANULUJ",
                            "ANNULLA", "ABBRECHEN", "BATAL", "ANNULER"]),
    ("options close", ["DONE", "ГОТОВО", "PRONTO", "LISTO", "TAMAM", "GOTOWE", "FATTO",
                       "FERTIG", "SELESAI", "OK"]),
    ("more games button", ["MORE GAMES", "ЕЩЁ ИГРЫ", "MAIS JOGOS", "MÁS JUEGOS", "OYUNLAR",
                           "WIĘCEJ GIER", "ALTRI GIOCHI", "MEHR SPIELE", "GAME LAIN",
                           "PLUS DE JEUX"]),
    # The wardrobe row's categories, left to right (CATEGORY_START + n).
    ("coat category", ["COAT", "ШЁРСТКА", "PELO", "PELAJE", "TÜY", "SIERŚĆ", "PELO", "FELL",
                       "BULU", "PELAGE"]),
    ("hat category", ["HAT", "ШЛЯПА", "CHAPÉU", "SOMBRERO", "ŞAPKA", "CZAPKA", "CAPPELLO",
                      "HUT", "TOPI", "CHAPEAU"]),
    ("glasses category", ["GLASSES", "ОЧКИ", "ÓCULOS", "GAFAS", "GÖZLÜK", "OKULARY",
                          "OCCHIALI", "BRILLE", "KACAMATA", "LUNETTES"]),
    ("flag category", ["FLAG", "ФЛАГ", "BANDEIRA", "BANDERA", "BAYRAK", "FLAGA", "BANDIERA",
                       "FLAGGE", "BENDERA", "DRAPEAU"]),
    ("collar category", ["COLLAR", "ОШЕЙНИК", "COLEIRA", "COLLAR", "TASMA", "OBROŻA",
                         "COLLARE", "HALSBAND", "KALUNG", "COLLIER"]),
    ("charm category", ["CHARM", "КУЛОН", "PINGENTE", "DIJE", "KOLYE", "WISIOREK", "CIONDOLO",
                        "ANHÄNGER", "LIONTIN", "BRELOQUE"]),
    ("house category", ["HOUSE", "ДОМИК", "CASINHA", "CASITA", "KULÜBE", "BUDA", "CUCCIA",
                        "HÜTTE", "RUMAH", "NICHE"]),
    # The ad panel's heading.
    ("ad panel title", ["FREE COINS", "МОНЕТЫ ДАРОМ", "MOEDAS GRÁTIS", "MONEDAS GRATIS",
                        "BEDAVA PARA", "DARMOWE MONETY", "MONETE GRATIS", "GRATIS-MÜNZEN",
                        "KOIN GRATIS", "PIÈCES GRATUITES"]),
]
MORE_GAMES_POSITION = 16
CATEGORY_START = 17
AD_PANEL_POSITION = 24

assert all(len(texts) == len(LANGS) for _, texts in PHRASES)
assert PHRASES[COIN_POSITION][0] == "coins"
assert PHRASES[MORE_GAMES_POSITION][0] == "more games button"
assert PHRASES[CATEGORY_START][0] == "coat category"
assert PHRASES[AD_PANEL_POSITION][0] == "ad panel title"
