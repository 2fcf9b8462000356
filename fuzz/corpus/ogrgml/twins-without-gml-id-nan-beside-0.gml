<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>500000 6200000</gml:pos></gml:Point></ogr:g><ogr:n>1</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>0 6200001</gml:pos></gml:Point></ogr:g><ogr:n>2</ogr:n></ogr:p></gml:featureMember>
</ogr:FeatureCollection>
