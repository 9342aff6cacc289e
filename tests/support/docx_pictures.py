#!/usr/bin/python3
# Reads a .docx with python-docx and prints as JSON its title, each section's page set-up in
# twips and the floating pictures of each section, found through the XML tree. Each picture's
# PNG and SVG are written into OUTDIR as pictureN.png and pictureN.svg (N from 1).
#   docx_pictures.py FILE.docx OUTDIR

import json
import os
import sys

import docx
from docx.oxml.ns import qn

WP = '{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}'
A = '{http://schemas.openxmlformats.org/drawingml/2006/main}'
R = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
ASVG = '{http://schemas.microsoft.com/office/drawing/2016/SVG/main}'


def position(anchor, axis):
    pos = anchor.find(WP + 'position' + axis)
    offset = pos.find(WP + 'posOffset')
    return pos.get('relativeFrom'), int(offset.text)


def picture(doc, anchor, number, outdir):
    extent = anchor.find(WP + 'extent')
    h_from, x = position(anchor, 'H')
    v_from, y = position(anchor, 'V')
    blip = anchor.find('.//' + A + 'blip')
    png_part = doc.part.related_parts[blip.get(R + 'embed')]
    png = os.path.join(outdir, 'picture%d.png' % number)
    with open(png, 'wb') as f:
        f.write(png_part.blob)
    svg = ''
    svg_type = ''
    svg_blip = blip.find('.//' + ASVG + 'svgBlip')
    if svg_blip is not None:
        svg_part = doc.part.related_parts[svg_blip.get(R + 'embed')]
        svg_type = svg_part.content_type
        svg = os.path.join(outdir, 'picture%d.svg' % number)
        with open(svg, 'wb') as f:
            f.write(svg_part.blob)
    return {
        'behindDoc': anchor.get('behindDoc'),
        'wrapNone': anchor.find(WP + 'wrapNone') is not None,
        'hFrom': h_from, 'x': x, 'vFrom': v_from, 'y': y,
        'cx': int(extent.get('cx')), 'cy': int(extent.get('cy')),
        'png': png, 'pngType': png_part.content_type, 'svg': svg, 'svgType': svg_type,
    }


def main(path, outdir):
    doc = docx.Document(path)
    # The pictures of each section: a paragraph that carries section properties ends its section.
    groups = [[]]
    breaks = 0
    for child in doc.element.body.iterchildren():
        if child.tag != qn('w:p'):
            continue
        groups[-1].extend(child.iter(WP + 'anchor'))
        ppr = child.find(qn('w:pPr'))
        if ppr is not None and ppr.find(qn('w:sectPr')) is not None:
            breaks += 1
            groups.append([])
    sections = []
    number = 0
    for section, anchors in zip(doc.sections, groups):
        pictures = []
        for anchor in anchors:
            number += 1
            pictures.append(picture(doc, anchor, number, outdir))
        sections.append({
            'width': section.page_width.twips, 'height': section.page_height.twips,
            'left': section.left_margin.twips, 'right': section.right_margin.twips,
            'top': section.top_margin.twips, 'bottom': section.bottom_margin.twips,
            'landscape': section.orientation == docx.enum.section.WD_ORIENT.LANDSCAPE,
            'newPage': section.start_type == docx.enum.section.WD_SECTION.NEW_PAGE,
            'pictures': pictures,
        })
    json.dump({'title': doc.core_properties.title, 'breaks': breaks, 'sections': sections}, sys.stdout)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
