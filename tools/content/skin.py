"""The game's skin: one palette, one type scale and the surfaces built from them, shared by the menu
and gameplay generators. docs/style.md shows them; change both together."""

# Colours, #RRGGBBAA.
PALETTE = {
    "ink": "#0B1324FF",        # the deepest background
    "dim": "#060B16C8",        # a panel's veil over the game or the menu's scene
    "card": "#15233DF0",       # the card a panel's content sits on
    "card_edge": "#FFFFFF26",
    "primary": "#2D6BE4FF",    # ordinary buttons
    "primary_edge": "#9DBBFF66",
    "accent": "#F08A24FF",     # the one button that moves the player on
    "accent_edge": "#FFD9A866",
    "success": "#2FA866FF",
    "danger": "#D2433FFF",
    "neutral": "#3A4A66FF",
    "track": "#0A1220C0",      # the empty part of bars and sliders
    "chip": "#0A122099",       # small backings of counters over the game
    "gold": "#FFD166FF",       # coins, cash and stars
    "health": "#E5484DFF",
    "text": "#FFFFFFFF",
    "text_dim": "#AFC0DAFF",
    "outline": "#000000E0",
}

# Font sizes in canvas units (the canvas is 1280x720 at least).
TYPE = {"display": 72, "title": 44, "heading": 32, "body": 24, "label": 20, "caption": 16}

# Spacing: an 8-unit grid; screen-edge margin, gap between widgets, corner radii.
MARGIN, GAP = 24, 16
RADIUS = {"button": 14, "card": 22, "chip": 10, "bar": 11}


def surface(kind):
    """The Image fields of a surface: "card", "button" kinds (primary, accent, success, danger,
    neutral), "chip" or "track"."""
    if kind == "card":
        return {"color": PALETTE["card"], "cornerRadius": RADIUS["card"], "borderWidth": 2,
                "borderColor": PALETTE["card_edge"], "shadow": 18, "gradient": 0.06, "raycastTarget": False}
    if kind == "chip":
        return {"color": PALETTE["chip"], "cornerRadius": RADIUS["chip"], "raycastTarget": False}
    if kind == "track":
        return {"color": PALETTE["track"], "cornerRadius": RADIUS["bar"], "borderWidth": 1,
                "borderColor": PALETTE["card_edge"], "raycastTarget": False}
    edge = PALETTE.get(kind + "_edge", "#FFFFFF40")
    return {"color": PALETTE[kind], "cornerRadius": RADIUS["button"], "borderWidth": 2, "borderColor": edge,
            "shadow": 8, "gradient": 0.22}


def icon(name, size, colour="text"):
    """The Text fields of an icon label."""
    return {"text": name, "font": "Icon", "fontSize": size, "alignment": "MiddleCenter",
            "color": PALETTE.get(colour, colour), "raycastTarget": False}


def _box(pos, size):
    return {"RectTransform": {"anchoredPosition": [pos[0], pos[1]], "sizeDelta": [size[0], size[1]]}}


def _caption(text, pos, size, font):
    return {"name": "Label", "components": [_box(pos, size), {"Text": {"text": text, "fontSize": font,
                                                                      "alignment": "MiddleCenter",
                                                                      "raycastTarget": False}}]}


def button_face(text, size, icon_name=None, font=22):
    """A button's children: its caption (the "Label" child, which key tables and tests read) and,
    with an icon, the icon beside it on a wide button or above it on a square or tall one."""
    w, h = size
    if icon_name is None:
        return [_caption(text, (0, 0), size, font)]
    if w >= 2.4 * h:
        side = min(30, round(h * 0.5))
        return [{"name": "Icon", "components": [_box((-w / 2 + 16 + side / 2, 0), (side + 4, side + 4)),
                                                 {"Text": icon(icon_name, side)}]},
                _caption(text, (side / 2 + 10, 0), (w - side - 40, h), font)]
    side = round(h * 0.42)
    small = max(14, min(20, round(h * 0.2)))
    return [{"name": "Icon", "components": [_box((0, -h * 0.14), (side + 4, side + 4)), {"Text": icon(icon_name, side)}]},
            _caption(text, (0, h * 0.3), (w - 8, small * 1.5), small)]
