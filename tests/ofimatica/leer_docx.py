#!/usr/bin/env python3
"""Reads a .docx with python-docx, a reader written apart from the program, and prints as JSON what
the tests compare with the program's own reading: every top-level table (its grid's column count
and, row by row, the text of each cell the row holds), the paragraphs of the body, of the first
section's primary header and footer, whether the first page has a header of its own, and the
pictures the footer shows (content type and size of the picture part, extent in EMU)."""
import json
import sys

import docx
from docx.oxml.ns import qn
from docx.table import _Cell


def celdas(tabla):
    return [["\n".join(p.text for p in _Cell(tc, tabla).paragraphs) for tc in tr.tc_lst]
            for tr in tabla._tbl.tr_lst]


def main(ruta):
    documento = docx.Document(ruta)
    seccion = documento.sections[0]
    pie = seccion.footer
    imagenes = []
    for anclaje in pie._element.iter(qn("wp:anchor")):
        extension = anclaje.find(qn("wp:extent"))
        blip = next(anclaje.iter(qn("a:blip")))
        parte = pie.part.related_parts[blip.get(qn("r:embed"))]
        imagenes.append({"tipo": parte.content_type, "bytes": len(parte.blob),
                         "cx": int(extension.get("cx")), "cy": int(extension.get("cy"))})
    print(json.dumps({
        "tablas": [{"columnas": len(t._tbl.tblGrid.gridCol_lst), "filas": celdas(t)}
                   for t in documento.tables],
        "parrafos": [p.text for p in documento.paragraphs],
        "encabezado": [p.text for p in seccion.header.paragraphs],
        "pie": [p.text for p in pie.paragraphs],
        "primera_pagina_distinta": seccion.different_first_page_header_footer,
        "imagenes_pie": imagenes,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
