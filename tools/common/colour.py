"""Colours written as "#RRGGBB" in the drawing code."""


def hex_rgb(text):
    """(r, g, b) from 0 to 255 of "#RRGGBB" (the "#" may be left out)."""
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))
