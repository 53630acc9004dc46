"""Code the content generators share: one PNG writer, one colour parser, one note-name reader.

A tool puts tools/ on its path (sys.path.insert of the folder above its own) and imports
`common.png`, `common.colour` or `common.notes`.
"""
