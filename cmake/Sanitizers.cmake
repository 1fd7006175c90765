# AddressSanitizer and UndefinedBehaviorSanitizer for every target; any finding stops the run.
set(_gelitora_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${_gelitora_sanitize})
add_link_options(${_gelitora_sanitize})
