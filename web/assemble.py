#!/usr/bin/env python3
"""Makes the one self-contained page: the template with the module, the script, the styles and
the fonts put inside it, so that it needs nothing beside it."""
import argparse
import base64
import pathlib

parser = argparse.ArgumentParser()
for name in ("template", "module", "wasm", "script", "style", "font-regular", "font-bold", "out"):
    parser.add_argument("--" + name, required=True)
parser.add_argument("--title", required=True)
args = parser.parse_args()


def text(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def inline_script(source):
    # A script element ends at the first "</script", wherever it stands.
    return source.replace("</script", "<\\/script")


def base64_of(path):
    return base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")


pieces = {
    "@TITLE@": args.title,
    "@FONT_REGULAR@": base64_of(args.font_regular),
    "@FONT_BOLD@": base64_of(args.font_bold),
    "@WASM@": base64_of(args.wasm),
    "@STYLE@": text(args.style),
    "@MODULE@": inline_script(text(args.module)),
    "@SCRIPT@": inline_script(text(args.script)),
}
page = text(args.template)
for mark, value in pieces.items():
    page = page.replace(mark, value, 1)
pathlib.Path(args.out).write_text(page, encoding="utf-8")
