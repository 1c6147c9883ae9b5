# Writes the site's page with the bytes of the two downloads its progress bar counts, the
# program and its data file. cmake -DSITE=folder -DTEMPLATE=index.html -P
file(SIZE ${SITE}/vestrel.wasm wasm_bytes)
file(SIZE ${SITE}/vestrel.obj data_bytes)
math(EXPR VESTREL_LOAD_BYTES "${wasm_bytes} + ${data_bytes}")
configure_file(${TEMPLATE} ${SITE}/index.html @ONLY)
